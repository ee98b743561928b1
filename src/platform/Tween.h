#pragma once
// Tweens: move one value from its start (read when the tween begins, after its delay) to an end over a
// duration with an ease, for a number of loops, on game or real time. A tween bound to a target object is
// killed silently when that target is destroyed. Default ease: out-quad. Advanced once per frame, after
// routines (frame step 6).
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Ease.h"
#include "platform/Math.h"

namespace engine {

class Object;
class Transform;

enum class LoopType { Restart, Yoyo, Incremental };
enum class PathType { Linear, CatmullRom };

// A handle to a running tween; configure it right after creating it. Every call on a finished or killed
// tween is ignored.
class Tween {
public:
    Tween() = default;
    explicit Tween(uint64_t id) : id_(id) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 = for ever
    Tween& SetRealTime(bool realTime = true);                        // ignore timeScale
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);

    void Kill(bool complete = false);  // complete: jump to the end value and call the completion callback
    bool IsActive() const;             // still running (maybe in its delay)
    explicit operator bool() const { return IsActive(); }
    uint64_t id() const { return id_; }

private:
    uint64_t id_ = 0;
};

class Tweens {
public:
    // Generic values through a getter and setter. `target` (may be null) kills the tween when destroyed.
    static Tween To(Object* target, std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween To(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    static Tween To(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    static Tween To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // Rotations always take the shortest way (never more than 180°).
    static Tween To(Object* target, std::function<Quat()> get, std::function<void(Quat)> set, Quat end, float duration);
    // The same with any getter and setter (lambdas): the value type is what the getter returns.
    template <typename Get, typename Set, typename V = std::decay_t<std::invoke_result_t<Get&>>>
    static Tween To(Object* target, Get get, Set set, std::type_identity_t<V> end, float duration) {
        return To(target, std::function<V()>(std::move(get)), std::function<void(V)>(std::move(set)), end, duration);
    }
    // A float field of `target`, which owns it: the tween ends when the target is destroyed.
    static Tween To(Object* target, float& field, float end, float duration);
    // A plain float from `from` to `to`, handed to onValue each frame.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue, Object* target = nullptr);

    // Transforms (world space unless Local).
    static Tween Move(Transform& t, Vec3 end, float duration);
    static Tween MoveX(Transform& t, float end, float duration);
    static Tween MoveY(Transform& t, float end, float duration);
    static Tween MoveZ(Transform& t, float end, float duration);
    static Tween LocalMove(Transform& t, Vec3 end, float duration);
    static Tween LocalMoveX(Transform& t, float end, float duration);
    static Tween LocalMoveY(Transform& t, float end, float duration);
    static Tween LocalMoveZ(Transform& t, float end, float duration);
    static Tween Rotate(Transform& t, Quat end, float duration);              // shortest path
    static Tween Rotate(Transform& t, Vec3 endEuler, float duration);         // shortest path
    static Tween LocalRotate(Transform& t, Quat end, float duration);         // shortest path
    static Tween LocalRotate(Transform& t, Vec3 endEuler, float duration);    // shortest path
    static Tween LocalRotateEuler(Transform& t, Vec3 endEuler, float duration);  // numeric, may spin past 360°
    static Tween Scale(Transform& t, Vec3 end, float duration);
    static Tween Scale(Transform& t, float end, float duration);
    // Shakes the scale by `punch` around its start, `vibrato` oscillations, and returns exactly to the
    // start. elasticity 0..1: how far it swings back past the start.
    static Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Moves to `end` while hopping `jumps` times `power` high.
    static Tween Jump(Transform& t, Vec3 end, float power, int jumps, float duration);
    static Tween LocalJump(Transform& t, Vec3 end, float power, int jumps, float duration);
    // From the current position through every point at constant speed. Catmull-Rom curves are sampled with
    // `resolution` subdivisions per segment and pass through each point.
    static Tween Path(Transform& t, std::vector<Vec3> points, float duration, PathType type = PathType::Linear,
                      int resolution = 10);
    static Tween LocalPath(Transform& t, std::vector<Vec3> points, float duration, PathType type = PathType::Linear,
                           int resolution = 10);

    static int Kill(const Object& target, bool complete = false);  // every tween of that target; returns how many
    static void KillAll();
    static int ActiveCount();

    // Engine: advance every tween (frame step 6).
    static void Step(float deltaTime, float unscaledDeltaTime);
};

// Points along a path, for tweens and tests: the polyline that a path tween follows.
std::vector<Vec3> SamplePath(const std::vector<Vec3>& points, PathType type, int resolution);

}  // namespace engine

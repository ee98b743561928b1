/*
 * Runs timed changes of values. A factory adds a record to one shared list, with an end value and
 * either a built-in channel or a pair of callbacks, and returns a handle that finds the record by
 * id on each use. Tweens::Step then moves the records on: it waits out the delay, reads the start
 * value, counts loops, eases the progress and writes the result. Finished, killed and orphaned
 * records are first marked dead, and the end of Step sweeps them into a spare list that Add draws
 * from.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/Object.h"
#include "platform/Transform.h"

namespace engine {
namespace {

// What a tween drives. The common targets are stepped here, from the record's own fields, so that making
// one allocates nothing; anything else goes through the record's callbacks.
enum class Channel : uint8_t {
    Callbacks,      // begin and apply
    Position,       // the transform's world position (one axis, or all three)
    LocalPosition,  // the transform's local position (one axis, or all three)
    LocalScale,     // the transform's local scale
    Field,          // a float the caller owns (in from.x / to.x)
    FloatCalls,     // a float through the record's getter and setter (in from.x / to.x)
};

// The defaults are also the reset state: Retire assigns a fresh TweenData, so a field added here
// needs a default that suits a new tween. With the Callbacks channel apply must be set, as Apply
// calls it without a check, while begin may be empty.
struct TweenData {
    uint64_t id = 0;
    HandleTable::Handle target;
    bool hasTarget = false;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    int completedLoops = 0;
    bool realTime = false;
    // Set once the start value is read: on the first step after the delay, or in Finish if the
    // tween is completed sooner.
    bool begun = false;
    bool dead = false;
    bool customEase = true;                 // false for punches: they shape their own decay
    std::function<void()> begin;            // reads the start value
    std::function<void(float, int)> apply;  // eased progress, loops completed (for incremental loops)
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    Channel channel = Channel::Callbacks;
    int axis = -1;  // Position and LocalPosition: the one axis driven, or -1 for all three
    Transform* transform = nullptr;
    float* field = nullptr;
    std::function<float()> getFloat;  // FloatCalls
    std::function<void(float)> setFloat;
    Vec3 from{0, 0, 0}, to{0, 0, 0};
};

// A single float travels in x with y and z at 0, so that all the channels can share the Vec3
// arithmetic in Apply.
Vec3 ReadChannel(const TweenData& d) {
    switch (d.channel) {
        case Channel::Position: return d.transform->position();
        case Channel::LocalPosition: return d.transform->localPosition();
        case Channel::LocalScale: return d.transform->localScale();
        case Channel::Field: return Vec3(*d.field, 0, 0);
        case Channel::FloatCalls: return Vec3(d.getFloat(), 0, 0);
        case Channel::Callbacks: break;
    }
    return Vec3(0, 0, 0);
}

void WriteChannel(const TweenData& d, Vec3 v) {
    if (d.axis >= 0) {  // only the one axis moves; the others stay wherever they are now
        // Read afresh on each write, so a MoveX and a MoveY on one transform combine instead of
        // overwriting each other.
        Vec3 now = ReadChannel(d);
        now[d.axis] = v[d.axis];
        v = now;
    }
    switch (d.channel) {
        case Channel::Position: d.transform->SetPosition(v); break;
        case Channel::LocalPosition: d.transform->SetLocalPosition(v); break;
        case Channel::LocalScale: d.transform->SetLocalScale(v); break;
        case Channel::Field: *d.field = v.x; break;
        case Channel::FloatCalls: d.setFloat(v.x); break;
        case Channel::Callbacks: break;
    }
}

void Begin(TweenData& d) {
    if (d.channel != Channel::Callbacks) d.from = ReadChannel(d);
    else if (d.begin) d.begin();
}

// Eased progress p of the current loop, `loops` loops completed (incremental loops start further on).
void Apply(TweenData& d, float p, int loops) {
    if (d.channel == Channel::Callbacks) {
        d.apply(p, loops);
        return;
    }
    // With from 2, to 5 and one loop done, start is 5 and p 0.5 writes 6.5. With 0 loops start is
    // simply from.
    Vec3 start = d.from + (d.to - d.from) * float(loops);
    WriteChannel(d, start + (d.to - d.from) * p);
}

// Records are held by pointer, so their addresses stay put when a callback adds a tween and the
// vector grows in the middle of Step.
std::vector<std::unique_ptr<TweenData>>& All() {
    static std::vector<std::unique_ptr<TweenData>> all;
    return all;
}
// Finished records, emptied, for the next tweens to reuse.
std::vector<std::unique_ptr<TweenData>>& Spare() {
    static std::vector<std::unique_ptr<TweenData>> spare;
    return spare;
}
// Empties a finished record (its callbacks let go of what they hold) and keeps it for reuse.
void Retire(std::unique_ptr<TweenData>& d) {
    *d = TweenData{};
    Spare().push_back(std::move(d));
}
uint64_t gNextId = 1;
// True while Step walks the list by index. KillAll then leaves the records in place, so that the
// walk's indices stay valid.
bool gStepping = false;

// Searches from the newest record back, so setters chained onto a tween just made find it at once.
// A dead or unknown id gives null, which turns calls on an old handle into no-ops.
TweenData* Find(uint64_t id) {
    auto& all = All();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->id == id) return (*it)->dead ? nullptr : it->get();
    return nullptr;
}

// The target is kept as a handle, not a pointer, so its destruction can be noticed later; a null
// target ties the tween to no object. made receives the record so that AddChannel can fill in the
// rest, and stays valid after the move into the list, as only the owner changes.
Tween Add(Object* target, float duration, std::function<void()> begin, std::function<void(float, int)> apply,
          TweenData** made = nullptr) {
    std::unique_ptr<TweenData> d;
    if (auto& spare = Spare(); !spare.empty()) {
        d = std::move(spare.back());
        spare.pop_back();
    } else {
        d = std::make_unique<TweenData>();
    }
    d->id = gNextId++;
    if (target) {
        d->target = target->handle();
        d->hasTarget = true;
    }
    d->duration = std::max(0.0f, duration);
    d->begin = std::move(begin);
    d->apply = std::move(apply);
    uint64_t id = d->id;
    if (made) *made = d.get();
    All().push_back(std::move(d));
    return Tween(id);
}

// A tween of one of the built-in channels towards `end`.
Tween AddChannel(Object* target, float duration, Channel channel, Vec3 end, Transform* transform, float* field = nullptr,
                 int axis = -1) {
    TweenData* d = nullptr;
    Tween tween = Add(target, duration, nullptr, nullptr, &d);
    d->channel = channel;
    d->transform = transform;
    d->field = field;
    d->axis = axis;
    d->to = end;
    return tween;
}

bool TargetAlive(const TweenData& d) { return !d.hasTarget || HandleTable::Get(d.target) != nullptr; }

// A yoyo with an odd number of loops done runs backwards: raw 0.25 gives p 0.75. The flip comes
// before the easing, so the way back retraces the same curve in reverse.
float Progress(const TweenData& d, float raw) {
    bool backwards = d.loopType == LoopType::Yoyo && (d.completedLoops % 2 == 1);
    float p = backwards ? 1 - raw : raw;
    return d.customEase ? Evaluate(d.ease, p) : p;
}

// Step and Kill both end a tween here. Progress is passed as exactly 0 or 1, without easing. A
// tween completed before its first step must still read its start value, as Apply works from it.
void Finish(TweenData& d) {
    if (!d.begun) {
        d.begun = true;
        Begin(d);
    }
    // The end state: a yoyo that made an even number of legs is back at its start.
    bool backAtStart = d.loopType == LoopType::Yoyo && d.completedLoops > 0 && d.completedLoops % 2 == 0;
    // Apply adds one span itself, so three incremental loops need only two in advance: 0 to 10
    // ends at 20 + 10 = 30.
    int increments = d.loopType == LoopType::Incremental ? std::max(0, d.completedLoops - 1) : 0;
    Apply(d, backAtStart ? 0.0f : 1.0f, increments);
    d.dead = true;
}

// For types that can be subtracted and scaled. The two callbacks share one start value on the
// heap: the first stores it when the tween begins, the second blends from it.
template <typename T>
Tween Generic(Object* target, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto start = std::make_shared<T>();
    return Add(
        target, duration, [get, start] { *start = get(); },
        [set, start, end](float p, int loops) {
            T s = *start + (end - *start) * float(loops);
            set(s + (end - *start) * p);
        });
}

// A sine of vibrato full swings that fades out linearly, its negative halves scaled by elasticity.
// With vibrato 1 and elasticity 0.5, t 0.25 gives 0.75 of the punch and t 0.75 gives -0.125. At t
// 1 the offset is zero, so a finished punch rests at its start.
Vec3 Punch(Vec3 punch, float t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) return Vec3(0);
    float s = std::sin(2 * kPi * float(std::max(1, vibrato)) * t);
    if (s < 0) s *= elasticity;
    return punch * s * (1 - t);
}

Tween PunchTween(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity, bool scale) {
    auto start = std::make_shared<Vec3>();
    Transform* tr = &t;
    Tween tw = Add(
        &t, duration, [tr, start, scale] { *start = scale ? tr->localScale() : tr->localPosition(); },
        [tr, start, punch, vibrato, elasticity, scale](float p, int) {
            Vec3 v = *start + Punch(punch, p, vibrato, elasticity);
            if (scale) tr->SetLocalScale(v);
            else tr->SetLocalPosition(v);
        });
    // Punch works on plain linear time, so an ease set later has no effect.
    if (TweenData* d = Find(tw.id())) d->customEase = false;
    return tw;
}

// Moves in a straight line to end and adds equal hops in y. f is the place within the current hop,
// and 4f(1 - f) peaks at 1 halfway: with 2 jumps, p 0.25 gives f 0.5 and the full height of power.
// p is already eased, so the ease also times the hops.
Tween JumpTween(Transform& t, Vec3 end, float power, int jumps, float duration, bool local) {
    auto start = std::make_shared<Vec3>();
    Transform* tr = &t;
    jumps = std::max(1, jumps);
    return Add(
        &t, duration, [tr, start, local] { *start = local ? tr->localPosition() : tr->position(); },
        [tr, start, end, power, jumps, local](float p, int) {
            Vec3 v = *start + (end - *start) * p;
            float f = p * float(jumps);
            f -= std::floor(f);
            if (p < 1) v.y += 4 * power * f * (1 - f);
            if (local) tr->SetLocalPosition(v);
            else tr->SetPosition(v);
        });
}

// The polyline is sampled when the tween begins, since its first point is where the transform
// stands at that moment. The running lengths let progress count as distance, so unevenly spaced
// points do not change the speed.
Tween PathTween(Transform& t, std::vector<Vec3> points, float duration, PathType type, int resolution, bool local) {
    struct PathState {
        std::vector<Vec3> polyline;
        std::vector<float> lengths;  // cumulative
    };
    auto state = std::make_shared<PathState>();
    Transform* tr = &t;
    return Add(
        &t, duration,
        [tr, state, points = std::move(points), type, resolution, local] {
            std::vector<Vec3> all;
            all.push_back(local ? tr->localPosition() : tr->position());
            all.insert(all.end(), points.begin(), points.end());
            state->polyline = SamplePath(all, type, resolution);
            state->lengths.assign(state->polyline.size(), 0);
            for (size_t i = 1; i < state->polyline.size(); ++i)
                state->lengths[i] = state->lengths[i - 1] + glm::length(state->polyline[i] - state->polyline[i - 1]);
        },
        [tr, state, local](float p, int) {
            const auto& poly = state->polyline;
            if (poly.empty()) return;
            Vec3 v = poly.back();
            float total = state->lengths.back();
            if (p < 1 && total > 0) {
                // With lengths 0, 2, 6 and p 0.5, want is 3, the first greater length is at index
                // 2, and f is (3 - 2) / 4 = 0.25. A negative p counts as 0, and from p 1 on the
                // value stays at the last point.
                float want = std::max(0.0f, p) * total;
                auto it = std::upper_bound(state->lengths.begin(), state->lengths.end(), want);
                size_t i = size_t(std::max<long>(1, long(it - state->lengths.begin())));
                if (i >= poly.size()) i = poly.size() - 1;
                float segment = state->lengths[i] - state->lengths[i - 1];
                float f = segment > 0 ? (want - state->lengths[i - 1]) / segment : 1;
                v = poly[i - 1] + (poly[i] - poly[i - 1]) * f;
            }
            if (local) tr->SetLocalPosition(v);
            else tr->SetPosition(v);
        });
}

}  // namespace

// Gives the points back as they are for a linear path or fewer than two points, otherwise a
// Catmull-Rom curve with resolution samples per segment. Three points at resolution 10 give 1 + 2
// * 10 = 21 samples.
std::vector<Vec3> SamplePath(const std::vector<Vec3>& points, PathType type, int resolution) {
    if (points.size() < 2 || type == PathType::Linear) return points;
    resolution = std::max(1, resolution);
    std::vector<Vec3> out;
    out.push_back(points.front());
    size_t n = points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // The curve needs a neighbour on each side, so each end gets one mirrored through it:
        // first points 0 and 10 give -10.
        Vec3 p0 = i == 0 ? points[0] * 2.0f - points[1] : points[i - 1];
        Vec3 p1 = points[i];
        Vec3 p2 = points[i + 1];
        Vec3 p3 = i + 2 < n ? points[i + 2] : points[n - 1] * 2.0f - points[n - 2];
        for (int s = 1; s <= resolution; ++s) {
            float t = float(s) / float(resolution);
            if (s == resolution) {
                out.push_back(p2);  // exactly through every point
                continue;
            }
            float t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3));
        }
    }
    return out;
}

// --- Tween handle ----------------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    if (TweenData* d = Find(id_)) d->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (TweenData* d = Find(id_)) d->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenData* d = Find(id_)) {
        // A negative count means endless and is stored as -1; 0 becomes 1.
        d->loops = loops < 0 ? -1 : std::max(1, loops);
        d->loopType = type;
    }
    return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
    if (TweenData* d = Find(id_)) d->realTime = realTime;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenData* d = Find(id_)) d->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenData* d = Find(id_)) d->onUpdate = std::move(fn);
    return *this;
}

// With complete, the end state is written and onComplete runs; without it, the value stays where
// it is. If the target is gone the record is only marked dead, as a write would touch a destroyed
// object.
void Tween::Kill(bool complete) {
    TweenData* d = Find(id_);
    if (!d) return;
    if (complete && TargetAlive(*d)) {
        // Finish picks the end state by the loop count, so a tween still in its first loop is
        // counted as having run them all: a yoyo of 2 ends at its start.
        if (d->completedLoops == 0) d->completedLoops = d->loops < 0 ? 1 : d->loops;
        Finish(*d);
        auto fn = std::move(d->onComplete);
        if (fn) fn();
    }
    d->dead = true;
}

bool Tween::IsActive() const {
    TweenData* d = Find(id_);
    return d && TargetAlive(*d);
}

// --- Factories -------------------------------------------------------------------------------------------

Tween Tweens::To(Object* target, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    // Stepped as a channel of the record: a getter and setter small enough to be held in place (a lambda
    // with a pointer) make the tween without allocating.
    Tween tween = AddChannel(target, duration, Channel::FloatCalls, Vec3(end, 0, 0), nullptr);
    if (TweenData* d = Find(tween.id())) {
        d->getFloat = std::move(get);
        d->setFloat = std::move(set);
    }
    return tween;
}
Tween Tweens::To(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return Generic<Vec2>(target, std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return Generic<Vec3>(target, std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                 float duration) {
    return Generic<Color>(target, std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(Object* target, std::function<Quat()> get, std::function<void(Quat)> set, Quat end, float duration) {
    auto start = std::make_shared<Quat>();
    return Add(
        target, duration, [get = std::move(get), start] { *start = get(); },
        [set = std::move(set), start, end](float p, int) {
            // Unclamped blend so that back and elastic eases overshoot; the sign flip keeps it under 180°.
            Quat b = glm::dot(*start, end) < 0 ? -end : end;
            Quat q = glm::normalize(glm::slerp(*start, b, p));
            if (p >= 1) q = glm::normalize(end);
            set(q);
        });
}

// Keeps a pointer to field, which must therefore live as long as the tween. Passing the object
// that owns it as target drops the tween when that object goes.
Tween Tweens::To(Object* target, float& field, float end, float duration) {
    return AddChannel(target, duration, Channel::Field, Vec3(end, 0, 0), nullptr, &field);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue, Object* target) {
    return Add(target, duration, nullptr,
               [from, to, onValue = std::move(onValue)](float p, int) { onValue(from + (to - from) * p); });
}

Tween Tweens::Move(Transform& t, Vec3 end, float duration) {
    return AddChannel(&t, duration, Channel::Position, end, &t);
}
Tween Tweens::LocalMove(Transform& t, Vec3 end, float duration) {
    return AddChannel(&t, duration, Channel::LocalPosition, end, &t);
}

namespace {
Tween AxisMove(Transform& t, int axis, float end, float duration, bool local) {
    Vec3 to(0, 0, 0);
    to[axis] = end;
    return AddChannel(&t, duration, local ? Channel::LocalPosition : Channel::Position, to, &t, nullptr, axis);
}
}  // namespace

Tween Tweens::MoveX(Transform& t, float end, float duration) { return AxisMove(t, 0, end, duration, false); }
Tween Tweens::MoveY(Transform& t, float end, float duration) { return AxisMove(t, 1, end, duration, false); }
Tween Tweens::MoveZ(Transform& t, float end, float duration) { return AxisMove(t, 2, end, duration, false); }
Tween Tweens::LocalMoveX(Transform& t, float end, float duration) { return AxisMove(t, 0, end, duration, true); }
Tween Tweens::LocalMoveY(Transform& t, float end, float duration) { return AxisMove(t, 1, end, duration, true); }
Tween Tweens::LocalMoveZ(Transform& t, float end, float duration) { return AxisMove(t, 2, end, duration, true); }

Tween Tweens::Rotate(Transform& t, Quat end, float duration) {
    Transform* tr = &t;
    return To(&t, std::function<Quat()>([tr] { return tr->rotation(); }),
              std::function<void(Quat)>([tr](Quat q) { tr->SetRotation(q); }), end, duration);
}
Tween Tweens::Rotate(Transform& t, Vec3 endEuler, float duration) { return Rotate(t, Euler(endEuler), duration); }
Tween Tweens::LocalRotate(Transform& t, Quat end, float duration) {
    Transform* tr = &t;
    return To(&t, std::function<Quat()>([tr] { return tr->localRotation(); }),
              std::function<void(Quat)>([tr](Quat q) { tr->SetLocalRotation(q); }), end, duration);
}
Tween Tweens::LocalRotate(Transform& t, Vec3 endEuler, float duration) {
    return LocalRotate(t, Euler(endEuler), duration);
}
// Blends the angles as plain numbers, so it can turn more than half a circle: 0 to 360 about one
// axis is a full turn, where LocalRotate would see no difference. The start is read within [0,
// 360), so a transform at -90 about y sets out from 270.
Tween Tweens::LocalRotateEuler(Transform& t, Vec3 endEuler, float duration) {
    Transform* tr = &t;
    return To(&t, std::function<Vec3()>([tr] { return tr->localEulerAngles(); }),
              std::function<void(Vec3)>([tr](Vec3 e) { tr->SetLocalRotation(Euler(e)); }), endEuler, duration);
}

Tween Tweens::Scale(Transform& t, Vec3 end, float duration) {
    return AddChannel(&t, duration, Channel::LocalScale, end, &t);
}
Tween Tweens::Scale(Transform& t, float end, float duration) { return Scale(t, Vec3(end), duration); }

Tween Tweens::PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return PunchTween(t, punch, duration, vibrato, Clamp01(elasticity), true);
}
Tween Tweens::PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return PunchTween(t, punch, duration, vibrato, Clamp01(elasticity), false);
}
Tween Tweens::Jump(Transform& t, Vec3 end, float power, int jumps, float duration) {
    return JumpTween(t, end, power, jumps, duration, false);
}
Tween Tweens::LocalJump(Transform& t, Vec3 end, float power, int jumps, float duration) {
    return JumpTween(t, end, power, jumps, duration, true);
}
Tween Tweens::Path(Transform& t, std::vector<Vec3> points, float duration, PathType type, int resolution) {
    return PathTween(t, std::move(points), duration, type, resolution, false);
}
Tween Tweens::LocalPath(Transform& t, std::vector<Vec3> points, float duration, PathType type, int resolution) {
    return PathTween(t, std::move(points), duration, type, resolution, true);
}

// Index and generation must both match, since a slot passes on to later objects. With complete,
// callbacks run inside this loop and may add tweens, so it goes by index and not by iterator.
int Tweens::Kill(const Object& target, bool complete) {
    int n = 0;
    auto& all = All();
    for (size_t i = 0; i < all.size(); ++i) {
        TweenData& d = *all[i];
        if (d.dead || !d.hasTarget || d.target.index != target.handle().index ||
            d.target.generation != target.handle().generation)
            continue;
        Tween(d.id).Kill(complete);
        ++n;
    }
    return n;
}

// Stops the tweens where they are, without completion callbacks. Called during Step, it leaves the
// clearing to the sweep at the end.
void Tweens::KillAll() {
    for (auto& d : All()) d->dead = true;
    if (gStepping) return;
    for (auto& d : All()) Retire(d);
    All().clear();
}

int Tweens::ActiveCount() {
    int n = 0;
    // The target is checked too, since a tween whose object has gone stays unmarked until the next
    // Step.
    for (auto& d : All()) n += !d->dead && TargetAlive(*d);
    return n;
}

// The first pass advances the records, the second compacts the list. Nothing is removed during the
// first, so indices below count stay valid through the callbacks.
void Tweens::Step(float deltaTime, float unscaledDeltaTime) {
    auto& all = All();
    gStepping = true;
    size_t count = all.size();  // tweens made by callbacks start next frame
    for (size_t i = 0; i < count; ++i) {
        TweenData* d = all[i].get();
        if (d->dead) continue;
        if (!TargetAlive(*d)) {  // its object is gone: drop it without a word
            d->dead = true;
            continue;
        }
        float dt = d->realTime ? unscaledDeltaTime : deltaTime;
        if (d->delay > 0) {
            d->delay -= dt;
            if (d->delay > 0) continue;
            // The time left over from the delay goes into the first loop: a delay of 0.05 and a
            // step of 0.08 leave 0.03.
            dt = -d->delay;
            d->delay = 0;
        }
        if (!d->begun) {
            d->begun = true;
            Begin(*d);
        }
        bool finished = false;
        // With no duration to divide by, a counted tween finishes at once with its loops done,
        // while an endless one stays alive and has its loop count held at 0.
        if (d->duration <= 0) {
            d->completedLoops = d->loops < 0 ? 1 : d->loops;
            finished = d->loops >= 0;
            if (!finished) d->completedLoops = 0;
        } else {
            d->elapsed += dt;
            // One long step can complete several loops: duration 0.5 and elapsed 1.2 count two and
            // leave 0.2, so looping tweens do not drift.
            while (d->elapsed >= d->duration) {
                ++d->completedLoops;
                if (d->loops >= 0 && d->completedLoops >= d->loops) {
                    finished = true;
                    break;
                }
                d->elapsed -= d->duration;
            }
        }
        if (finished) {
            Finish(*d);
            if (d->onUpdate) d->onUpdate();
            auto fn = std::move(d->onComplete);
            if (fn) fn();
            d = all[i].get();  // the callback may have added tweens
            continue;
        }
        int incremental = d->loopType == LoopType::Incremental ? d->completedLoops : 0;
        float raw = d->duration > 0 ? d->elapsed / d->duration : 1;
        Apply(*d, Progress(*d, raw), incremental);
        if (d->onUpdate) d->onUpdate();
    }
    gStepping = false;
    size_t kept = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i]->dead) {
            Retire(all[i]);
        } else {
            // Survivors slide down in order, so newer tweens stay behind older ones. The slots
            // past kept hold only emptied pointers, which resize drops.
            all[kept++] = std::move(all[i]);
        }
    }
    all.resize(kept);
}

}  // namespace engine

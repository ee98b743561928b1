#pragma once
// Runs an AnimatorController for one object: holds the parameter values, the current state and how far
// its clip has played, blends into the next state over a transition's time, and delivers the clips'
// events. Pose components beside it (the game's own, run at kPoseExecutionOrder) read the playback and
// move the rig.
//
// It advances once per frame after the game's LateUpdate (so a trigger set anywhere in the frame is seen
// the same frame), on game time times `speed`. Transitions are checked in the order they were added, any-
// state ones first, only while no transition is running; a trigger stays set until a transition uses it
// or it is reset. A disabled animator holds still.
//
// Events go to every component on the same object that implements AnimationEventReceiver, and to the
// callback if one is set. An event fires once each time the playback passes its time: once per loop.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/animation/AnimatorController.h"

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

class Animator : public Component {
public:
    // After the game's late steps; pose components declare kPoseExecutionOrder to come right after, so
    // they read this frame's playback.
    static constexpr int kExecutionOrder = 100;
    static constexpr int kPoseExecutionOrder = kExecutionOrder + 1;

    float speed = 1;               // multiplies every state's speed; 0 holds still
    bool useUnscaledTime = false;  // animate while the game is paused

    // Swapping the controller starts over: its default state from the beginning, its parameters at their
    // defaults. Setting the controller already in use changes nothing.
    const SharedAnimatorController& runtimeAnimatorController() const { return controller_; }
    void SetRuntimeAnimatorController(SharedAnimatorController controller);

    // Parameters by name. An unknown name (or one of another kind) is ignored with one warning per name;
    // without a controller every call is ignored and every read gives the default.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    bool GetTrigger(std::string_view name) const;  // set and not yet used
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state at once (no blend), at a normalised time of its clip.
    void Play(std::string_view state, float normalizedTime = 0);

    // One playing state.
    struct Playback {
        const AnimatorState* state = nullptr;  // nullptr: none
        const AnimationClip* clip = nullptr;   // nullptr: a state without a clip
        float time = 0;            // seconds played, loops included
        float normalizedTime = 0;  // time / clip length, loops included (2.5: half way through the third play)
        float phase = 0;           // 0..1 through the clip: the fraction of the current loop, or clamped
    };
    Playback current() const;
    Playback next() const;          // the state being blended in, or empty
    bool isInTransition() const { return next_.state >= 0; }
    float transitionProgress() const;  // 0..1 weight of the next state; 0 when no transition runs
    const std::string& currentStateName() const;  // empty without a controller
    const std::string& nextStateName() const;
    float normalizedTime() const { return current().normalizedTime; }
    bool IsInState(std::string_view state) const { return currentStateName() == state; }

    // Also called by every event, after the receivers.
    void SetEventCallback(std::function<void(const AnimationEvent&)> callback) { callback_ = std::move(callback); }

    // Advances by dt seconds of animation time now (the engine calls it every frame with the frame time).
    void Advance(float dt);

    void LateUpdate() override;

private:
    struct Slot {
        int state = -1;
        float time = 0;
    };
    int Parameter(std::string_view name, AnimatorParameterType a, AnimatorParameterType b) const;
    void Warn(std::string_view name) const;
    bool ConditionsHold(size_t transition) const;
    void Begin(size_t transition, int target);
    Playback Describe(const Slot& slot) const;
    float StateSpeed(int state) const;
    float ClipLength(int state) const;
    void Step(Slot& slot, float dt);
    void Deliver();

    SharedAnimatorController controller_;
    // Parallel to the controller's parameters; one the controller gained after this animator took it up
    // is added at its default when first read or written (Value).
    mutable std::vector<float> values_;
    float& Value(int index) const;
    void Write(int index, float value);  // a parameter's new value (counted when it differs)
    Slot current_;
    Slot next_;
    float transitionTime_ = 0;
    float transitionDuration_ = 0;
    std::vector<const AnimationEvent*> due_;  // events passed this step, delivered after it
    // Every write of a parameter counts; a step that found no transition to take remembers the state,
    // the count and the controller, and while they stay as they were the next steps look again only at
    // transitions that wait for an exit time (the others' conditions cannot have come true since).
    uint32_t parameterWrites_ = 0;
    struct Quiet {
        bool valid = false;
        int state = -1;
        uint32_t parameterWrites = 0;
        const AnimatorController* controller = nullptr;
        uint32_t revision = 0;
        bool operator==(const Quiet&) const = default;
    } quiet_;
    std::function<void(const AnimationEvent&)> callback_;
    mutable std::vector<std::string> warned_;
};

}  // namespace engine

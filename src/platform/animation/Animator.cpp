/*
 * Plays a state machine over animation clips: each Advance picks at most one transition, moves the
 * playing state and any state being blended in, and then hands out the clip events that were
 * passed. Parameters of all kinds are floats in values_, indexed like the controller's list, and
 * changing one raises parameterWrites_. Advance uses that count to skip transitions whose
 * conditions cannot have come true since its last search. Events wait in due_ during the step and
 * go out last, when the new playback is in place.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace engine {

namespace {

const std::string& NoName() {
    static const std::string none;
    return none;
}

// Floor for a clip's length, so that dividing by it is defined and the event loop moves forward
// even for a clip of length 0.
constexpr float kShortestClip = 1e-4f;
constexpr int kMaxEventsPerStep = 256;  // a huge step over a tiny looping clip must not flood the receivers

}  // namespace

void Animator::SetRuntimeAnimatorController(SharedAnimatorController controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    values_.clear();
    // A new controller could sit at the address the old one had, so the count moves too and the
    // remembered quiet step cannot match it. due_ is left alone because an event may call this
    // while Deliver is still walking that list.
    ++parameterWrites_;
    current_ = {};
    next_ = {};
    transitionTime_ = 0;
    transitionDuration_ = 0;
    warned_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
    current_.state = controller_->defaultState();
}

// --- Parameters -------------------------------------------------------------------------------------------

void Animator::Warn(std::string_view name) const {
    if (!controller_) return;
    for (const std::string& w : warned_)
        if (w == name) return;
    warned_.emplace_back(name);
    Log::Warning("animator on '" + sceneObject().name() + "': controller '" + controller_->name() +
                 "' has no parameter '" + std::string(name) + "' of that kind");
}

// Setting a parameter to the same value each frame keeps the count still, so the shortcut in
// Advance stays usable. A trigger set twice before it is used counts as set once.
void Animator::Write(int index, float value) {
    float& v = Value(index);
    if (v == value) return;  // as it was: no condition can have changed
    v = value;
    ++parameterWrites_;
}

// Growing here makes any index the controller hands out valid, but it can also move the array, so
// use the reference before the next call.
float& Animator::Value(int index) const {
    const std::vector<AnimatorParameter>& parameters = controller_->parameters();
    while (values_.size() < parameters.size()) values_.push_back(parameters[values_.size()].defaultValue);
    return values_[size_t(index)];
}

int Animator::Parameter(std::string_view name, AnimatorParameterType a, AnimatorParameterType b) const {
    if (!controller_) return -1;
    int index = controller_->FindParameter(name);
    if (index >= 0) {
        AnimatorParameterType type = controller_->parameters()[size_t(index)].type;
        if (type == a || type == b) return index;
    }
    Warn(name);
    return -1;
}

void Animator::SetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    if (i >= 0) Write(i, 1);
}

void Animator::ResetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    if (i >= 0) Write(i, 0);
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = Parameter(name, AnimatorParameterType::Bool, AnimatorParameterType::Bool);
    if (i >= 0) Write(i, value ? 1.0f : 0.0f);
}

void Animator::SetFloat(std::string_view name, float value) {
    int i = Parameter(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
    if (i >= 0) Write(i, value);
}

void Animator::SetInteger(std::string_view name, int value) {
    int i = Parameter(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
    // Kept as a float, which holds whole numbers exactly up to 16777216; GetInteger rounds back to
    // the nearest.
    if (i >= 0) Write(i, float(value));
}

bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool, AnimatorParameterType::Bool);
    return i >= 0 && Value(i) != 0;
}

bool Animator::GetTrigger(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    return i >= 0 && Value(i) != 0;
}

float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
    return i >= 0 ? Value(i) : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
    return i >= 0 ? int(std::lround(Value(i))) : 0;
}

bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

// --- Playback ---------------------------------------------------------------------------------------------

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!controller_) return;
    int index = controller_->FindState(state);
    if (index < 0) {
        Log::Warning("animator on '" + sceneObject().name() + "': no state '" + std::string(state) + "'");
        return;
    }
    // The time is set without passing through Step, so events before it do not fire: 2.5 on a
    // looping 2 second clip starts at 5 seconds. A negative time starts at 0.
    current_ = {index, std::max(0.0f, normalizedTime) * ClipLength(index)};
    // Drops a blend in progress; otherwise its target would replace this state when it ended.
    next_ = {};
}

float Animator::ClipLength(int state) const {
    const AnimationClip* clip = controller_ ? controller_->ClipOf(state) : nullptr;
    // A state without a clip counts as one second long, so its normalised time equals the seconds
    // it has played.
    return clip ? std::max(clip->length, kShortestClip) : 1.0f;
}

float Animator::StateSpeed(int state) const {
    const AnimatorState& s = controller_->states()[size_t(state)];
    float multiplier = 1;
    int p = controller_->SpeedParameterOf(state);
    if (p >= 0) multiplier = Value(p);
    // A negative product is held at 0, as Step only looks for events forwards: speed 2 with
    // parameter 0.5 plays at 1, with -0.5 it stands still.
    return std::max(0.0f, s.speed * multiplier);
}

Animator::Playback Animator::Describe(const Slot& slot) const {
    Playback p;
    if (!controller_ || slot.state < 0) return p;
    p.state = &controller_->states()[size_t(slot.state)];
    p.clip = controller_->ClipOf(slot.state);
    p.time = slot.time;
    p.normalizedTime = slot.time / ClipLength(slot.state);
    // Without a clip the one second repeats. At 3 seconds a 2 second clip has normalised time 1.5:
    // phase 0.5 if it loops, 1 if not.
    bool loop = !p.clip || p.clip->loop;
    p.phase = loop ? p.normalizedTime - std::floor(p.normalizedTime) : std::min(p.normalizedTime, 1.0f);
    return p;
}

Animator::Playback Animator::current() const { return Describe(current_); }
Animator::Playback Animator::next() const { return Describe(next_); }

float Animator::transitionProgress() const {
    if (!isInTransition()) return 0;
    return transitionDuration_ > 0 ? Clamp01(transitionTime_ / transitionDuration_) : 1;
}

const std::string& Animator::currentStateName() const {
    Playback p = current();
    return p.state ? p.state->name : NoName();
}

const std::string& Animator::nextStateName() const {
    Playback p = next();
    return p.state ? p.state->name : NoName();
}

// --- Stepping ---------------------------------------------------------------------------------------------

bool Animator::ConditionsHold(size_t transition) const {
    const AnimatorTransition& t = controller_->transitions()[transition];
    const int* parameters = controller_->ConditionParameters(transition);
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        const AnimatorCondition& c = t.conditions[k];
        int i = parameters[k];
        // A condition on an unknown parameter fails whatever its mode and so blocks its
        // transition; an empty list of conditions holds.
        if (i < 0) return false;
        float v = Value(i);
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If: holds = v != 0; break;
            case ConditionMode::IfNot: holds = v == 0; break;
            case ConditionMode::Greater: holds = v > c.threshold; break;
            case ConditionMode::Less: holds = v < c.threshold; break;
            case ConditionMode::Equals: holds = v == c.threshold; break;
            case ConditionMode::NotEqual: holds = v != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Begin(size_t transition, int target) {
    // The triggers that fired this transition are used up.
    const AnimatorTransition& t = controller_->transitions()[transition];
    const int* parameters = controller_->ConditionParameters(transition);
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        int i = parameters[k];
        // Triggers outside this transition's conditions stay set. One left at 1 here could start
        // another transition as soon as this one ends.
        if (i >= 0 && controller_->parameters()[size_t(i)].type == AnimatorParameterType::Trigger) Value(i) = 0;
    }
    ++parameterWrites_;
    if (t.duration <= 0) {
        current_ = {target, 0};
        next_ = {};
        return;
    }
    next_ = {target, 0};
    transitionTime_ = 0;
    transitionDuration_ = t.duration;
}

void Animator::Step(Slot& slot, float dt) {
    if (slot.state < 0 || dt <= 0) return;
    float advance = dt * StateSpeed(slot.state);
    if (advance <= 0) return;
    float t0 = slot.time;
    float t1 = t0 + advance;
    slot.time = t1;
    const AnimationClip* clip = controller_->ClipOf(slot.state);
    if (!clip) return;
    // Each event fires when the playback passes its time, [t0, t1) on the unwrapped time line.
    float length = std::max(clip->length, kShortestClip);
    for (const AnimationEvent& e : clip->events) {
        if (!clip->loop) {
            if (e.time >= t0 && e.time < t1) due_.push_back(&e);
            continue;
        }
        // k is the loop in which the event next comes up. Length 1, event at 0.25, step from 2.0
        // to 2.5: ceil(1.75) gives 2, so it fires at 2.25, and 3.25 is past the end. The floor at
        // 0 keeps out loops before the first one.
        float first = std::max(0.0f, std::ceil((t0 - e.time) / length));
        // The cap counts the whole of due_, which both states of a blend fill in the same step.
        // The test against t0 drops a k that rounding made too small.
        for (float k = first; e.time + k * length < t1 && int(due_.size()) < kMaxEventsPerStep; ++k)
            if (e.time + k * length >= t0) due_.push_back(&e);
    }
}

void Animator::Deliver() {
    if (due_.empty()) return;
    // Receivers may add components or set parameters; walk by index over what was there.
    const auto& components = sceneObject().components();
    for (const AnimationEvent* e : due_) {
        size_t count = components.size();
        for (size_t i = 0; i < count && i < components.size(); ++i)
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(components[i].get()))
                receiver->OnAnimationEvent(*e);
        if (callback_) callback_(*e);
    }
    due_.clear();
}

void Animator::Advance(float dt) {
    SharedAnimatorController keep = controller_;  // an event may swap the controller: keep its events alive
    if (!keep || current_.state < 0) return;
    dt = std::max(0.0f, dt * speed);

    if (!isInTransition()) {
        // Any-state transitions first, then the current state's, each in the order they were added.
        // A transition leaves from here when its source is named as this state is.
        const int here = keep->FirstStateNamed(current_.state);  // also brings the controller's names up to date
        // revision() is read after FirstStateNamed, which may rebuild the name tables and raise
        // it; read earlier, the old number would be remembered.
        const Quiet now{true, current_.state, parameterWrites_, keep.get(), keep->revision()};
        const bool quiet = quiet_ == now;  // a remembered quiet step (valid) with all the same
        const auto& transitions = keep->transitions();
        int chosen = -1;
        int target = -1;
        for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
            for (size_t i = 0; i < transitions.size(); ++i) {
                const AnimatorTransition& t = transitions[i];
                if (quiet && !t.hasExitTime) continue;
                bool anyState = t.from.empty();
                if (pass == 0 ? !anyState : (anyState || keep->TransitionFrom(i) != here)) continue;
                int to = keep->TransitionTo(i);
                if (to < 0 || (anyState && to == current_.state && !t.canTransitionToSelf)) continue;
                // The time is from before this step and counts loops: with a 2 second clip, exit
                // time 0.75 opens at 1.5 seconds and 1.5 at 3 seconds.
                if (t.hasExitTime && current_.time / ClipLength(current_.state) < t.exitTime) continue;
                if (!ConditionsHold(i)) continue;
                chosen = int(i);
                target = to;
                break;
            }
        }
        if (chosen >= 0) {
            Begin(size_t(chosen), target);
            quiet_.valid = false;
        } else {
            quiet_ = now;
        }
    }

    // During a blend both states play, each at its own speed, and both can pass events; the blend
    // time ignores state speeds. A 0.25 second blend in steps of 0.1 ends in the third.
    Step(current_, dt);
    if (isInTransition()) {
        Step(next_, dt);
        transitionTime_ += dt;
        // Frame times add up with rounding: a blend that is done to within a microsecond is done.
        if (transitionTime_ >= transitionDuration_ - 1e-6f) {
            current_ = next_;
            next_ = {};
        }
    }
    // Last, so receivers see the finished playback. A parameter they set is looked at by the next
    // Advance, and a Play or a controller swap is not overwritten by this step.
    Deliver();
}

void Animator::LateUpdate() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine

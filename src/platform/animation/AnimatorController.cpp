/*
 * Collects the clips, states, parameters and transitions of a state machine by name, and gives
 * animators index lookups so that stepping needs no string searches. States and transitions may
 * name things added later, while AddEvent and SetDefaultState need theirs to exist already.
 * resolved() turns the names into index tables when a lookup finds them out of date, with -1 for a
 * name that matches nothing. Each rebuild raises revision_, which tells an Animator that its
 * remembered search no longer applies.
 */
#include "platform/animation/AnimatorController.h"

namespace engine {

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string trigger) {
    conditions.push_back({ConditionMode::If, std::move(trigger), 0});
    return *this;
}

// If and IfNot test against zero, so the threshold 0 stored here is not read.
AnimatorTransition& AnimatorTransition::WhenBool(std::string parameter, bool value) {
    conditions.push_back({value ? ConditionMode::If : ConditionMode::IfNot, std::move(parameter), 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::When(ConditionMode mode, std::string parameter, float threshold) {
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::ToSelfAllowed(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

AnimatorController& AnimatorController::AddClip(std::string name, float length, bool loop) {
    clips_.push_back({std::move(name), length, loop, {}});
    Changed();
    return *this;
}

// The clip must have been added before, otherwise nothing happens. The time is in seconds: 0.5 in
// a 2 second clip is a quarter of the way through. The index tables hold no events, so they stay
// as they are.
AnimatorController& AnimatorController::AddEvent(std::string_view clip, float time, std::string event) {
    for (AnimationClip& c : clips_)
        if (c.name == clip) {
            c.events.push_back({std::move(event), time});
            break;
        }
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::string clip, float speed,
                                                 std::string speedParameter) {
    // Must come before the moves below, which would leave name without its text.
    if (clip.empty()) clip = name;
    states_.push_back({std::move(name), std::move(clip), speed, std::move(speedParameter)});
    if (defaultState_ < 0) defaultState_ = 0;
    Changed();
    return *this;
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    parameters_.push_back({std::move(name), type, defaultValue});
    Changed();
    return *this;
}

// Returns the stored entry, so chained When calls change the list and not the local t.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to, float duration) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.duration = duration;
    transitions_.push_back(std::move(t));
    Changed();
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to, float duration) {
    return AddTransition({}, std::move(to), duration);
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view state) {
    int index = FindState(state);
    if (index >= 0) defaultState_ = index;
    return *this;
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    int i = FindClipIndex(name);
    return i >= 0 ? &clips_[size_t(i)] : nullptr;
}

// The first of several equal names wins, here and in the two lookups below, so a later one cannot
// be reached by name.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindClipIndex(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return int(i);
    return -1;
}

const AnimatorController::Resolved& AnimatorController::resolved() const {
    if (fresh_) return resolved_;
    Resolved& r = resolved_;
    r = {};
    for (const AnimatorState& s : states_) {
        r.clip.push_back(FindClipIndex(s.clip));
        r.speedParameter.push_back(s.speedParameter.empty() ? -1 : FindParameter(s.speedParameter));
        r.firstNamed.push_back(FindState(s.name));
    }
    for (const AnimatorTransition& t : transitions_) {
        r.from.push_back(t.from.empty() ? -1 : FindState(t.from));
        r.to.push_back(FindState(t.to));
        // The conditions of all transitions lie in one flat list. With 2, 0 and 1 conditions,
        // firstCondition becomes 0, 2, 2 and the list has 3 entries.
        r.firstCondition.push_back(r.conditionParameter.size());
        r.conditionCount.push_back(t.conditions.size());
        for (const AnimatorCondition& c : t.conditions) r.conditionParameter.push_back(FindParameter(c.parameter));
    }
    fresh_ = true;
    ++revision_;
    return r;
}

const AnimationClip* AnimatorController::ClipOf(int state) const {
    if (state < 0 || size_t(state) >= states_.size()) return nullptr;
    int clip = resolved().clip[size_t(state)];
    return clip >= 0 ? &clips_[size_t(clip)] : nullptr;
}

// These four read the tables without ClipOf's range check, so the caller must pass a valid index.
int AnimatorController::SpeedParameterOf(int state) const { return resolved().speedParameter[size_t(state)]; }
int AnimatorController::FirstStateNamed(int state) const { return resolved().firstNamed[size_t(state)]; }
int AnimatorController::TransitionFrom(size_t transition) const { return resolved().from[transition]; }
int AnimatorController::TransitionTo(size_t transition) const { return resolved().to[transition]; }

const int* AnimatorController::ConditionParameters(size_t transition) const {
    // Conditions are added through the transition, out of the controller's sight: a count that moved
    // means they changed.
    if (resolved().conditionCount[transition] != transitions_[transition].conditions.size()) fresh_ = false;
    // Fetched again, since clearing fresh_ makes this call rebuild the tables. The returned
    // pointer holds until the next rebuild, and for a transition with no conditions it must not be
    // read.
    const Resolved& r = resolved();
    return r.conditionParameter.data() + r.firstCondition[transition];
}

}  // namespace engine

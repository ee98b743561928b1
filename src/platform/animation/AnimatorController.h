#pragma once
// An animation state machine, built by scene code and shared by every animator that uses it: clips (named,
// with a length, looping or not, with events at times), states that play a clip, parameters (trigger,
// bool, float, int) and transitions between states on conditions over those parameters, each with a blend
// time. The clips carry no keyframes: the poses are procedural, made by the game's pose components from
// the state an Animator is in and how far through its clip it is.
//
//   auto door = std::make_shared<AnimatorController>("door");
//   door->AddClip("Shut", 2.0f).AddClip("Swing", 1.2f, false);
//   door->AddState("Shut").AddState("Swing", "Swing", 1, "SwingSpeed");
//   door->AddParameter("push", AnimatorParameterType::Trigger).AddParameter("SwingSpeed", AnimatorParameterType::Float, 1);
//   door->AddAnyStateTransition("Swing", 0.1f).WhenTrigger("push");
//   door->AddTransition("Swing", "Shut", 0.2f).AfterExitTime(1);
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationEvent {
    std::string name;  // what the receivers are told
    float time = 0;    // seconds into the clip, 0..length
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = true;
    std::vector<AnimationEvent> events;  // in any order
};

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: non-zero is set
};

enum class ConditionMode : uint8_t {
    If,        // bool true / trigger set
    IfNot,     // bool false
    Greater,   // float or int above threshold
    Less,      // float or int below threshold
    Equals,    // int equal to threshold
    NotEqual,  // int not equal to threshold
};

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::string clip;            // the clip it plays; may be empty (a one-second empty clip)
    float speed = 1;             // playback speed of the clip
    std::string speedParameter;  // a float parameter that multiplies the speed, or empty
};

struct AnimatorTransition {
    std::string from;            // a state's name; empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    float duration = 0.1f;       // seconds the two states blend
    bool hasExitTime = false;    // also wait until `from` has played exitTime of its clip
    float exitTime = 1;          // normalised: 1 = the end of the first play
    bool canTransitionToSelf = false;  // any-state transitions: may restart the state already playing

    // Chain these right after AddTransition (a later AddTransition may move the transition in memory).
    AnimatorTransition& WhenTrigger(std::string trigger);
    AnimatorTransition& WhenBool(std::string parameter, bool value);
    AnimatorTransition& When(ConditionMode mode, std::string parameter, float threshold = 0);
    AnimatorTransition& AfterExitTime(float normalizedTime);
    AnimatorTransition& ToSelfAllowed(bool allowed = true);
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = {});

    // Building. Names are compared exactly. The first state added is the default state.
    AnimatorController& AddClip(std::string name, float length, bool loop = true);
    AnimatorController& AddEvent(std::string_view clip, float time, std::string event);  // ignored for an unknown clip
    AnimatorController& AddState(std::string name, std::string clip = {}, float speed = 1, std::string speedParameter = {});
    AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    AnimatorTransition& AddTransition(std::string from, std::string to, float duration = 0.1f);
    AnimatorTransition& AddAnyStateTransition(std::string to, float duration = 0.1f);
    AnimatorController& SetDefaultState(std::string_view state);

    const std::string& name() const { return name_; }
    const std::vector<AnimationClip>& animationClips() const { return clips_; }  // in the order added
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }  // index into states(), -1 without states

    const AnimationClip* FindClip(std::string_view name) const;  // the first of that name
    int FindState(std::string_view name) const;                  // -1 when absent
    int FindParameter(std::string_view name) const;              // -1 when absent
    const AnimationClip* ClipOf(int state) const;                // nullptr for a state without a clip

    // The names above resolved to indices once, for the animators' every frame (-1: no such name). They are
    // worked out on first use and again after any change made through the controller, or when a
    // transition gained conditions; a name edited in place in a built controller is not seen.
    int SpeedParameterOf(int state) const;       // -1 also for a state without one
    int FirstStateNamed(int state) const;        // the first state with this state's name
    int TransitionFrom(size_t transition) const; // the first state of its `from` name; -1: any state or none
    int TransitionTo(size_t transition) const;
    const int* ConditionParameters(size_t transition) const;  // one per condition
    // Counts the times the names were worked out again: an animator that remembers a quiet state by it
    // knows the controller changed since.
    uint32_t revision() const { return revision_; }

private:
    struct Resolved {
        std::vector<int> clip, speedParameter, firstNamed;  // per state
        std::vector<int> from, to;                           // per transition
        std::vector<size_t> firstCondition, conditionCount;  // per transition, into conditionParameter
        std::vector<int> conditionParameter;
    };
    const Resolved& resolved() const;
    int FindClipIndex(std::string_view name) const;
    void Changed() { fresh_ = false; }

    std::string name_;
    std::vector<AnimationClip> clips_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = -1;
    mutable Resolved resolved_;
    mutable bool fresh_ = false;
    mutable uint32_t revision_ = 0;
};

// Controllers are shared: every object of a kind uses the same one.
using SharedAnimatorController = std::shared_ptr<const AnimatorController>;

}  // namespace engine

// The animator: parameters and transitions, blends, clip lengths, events and controller swaps.
#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "platform/animation/Animator.h"

namespace {

using namespace engine;
using testing_support::TestWorld;

// A character's controller with every kind of transition: Idle (the default) and Run on a bool, a punch
// ("Hit", at the speed "HitSpeed") that returns to Idle once played, and triggers that lead to Idle, Hit,
// Dance and Lose from any state, the one already playing included.
SharedAnimatorController Character(std::string name, float punchSeconds = 1.2f) {
    auto c = std::make_shared<AnimatorController>(std::move(name));
    c->AddClip("Idle", 2.0f).AddClip("Run", 0.6f).AddClip("Dance", 1.6f).AddClip("Lose", 1.5f, false);
    c->AddClip("Hit", punchSeconds, false);
    c->AddState("Idle").AddState("Run").AddState("Dance").AddState("Lose").AddState("Hit", "Hit", 1, "HitSpeed");
    c->AddParameter("run", AnimatorParameterType::Bool).AddParameter("HitSpeed", AnimatorParameterType::Float, 1);
    struct {
        const char *state, *trigger;
        float blend;
    } const triggers[] = {{"Idle", "idle", 0.15f}, {"Hit", "hit", 0.05f}, {"Dance", "dance", 0.2f}, {"Lose", "lose", 0.2f}};
    for (const auto& t : triggers) {
        c->AddParameter(t.trigger, AnimatorParameterType::Trigger);
        c->AddAnyStateTransition(t.state, t.blend).WhenTrigger(t.trigger).ToSelfAllowed();
    }
    c->AddTransition("Idle", "Run", 0.15f).WhenBool("run", true);
    c->AddTransition("Run", "Idle", 0.15f).WhenBool("run", false);
    c->AddTransition("Hit", "Idle", 0.15f).AfterExitTime(1);
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        SceneObject& o = world.Create("rider");
        animator = &o.AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(rider);
        world.Step();  // start step
    }

    // The clip length of the first clip of that name divided by speed, or 1 without one: how the game
    // times a punch.
    static float ClipTime(const Animator& a, const std::string& clip, float speed) {
        for (const AnimationClip& c : a.runtimeAnimatorController()->animationClips())
            if (c.name == clip) return c.length / speed;
        return 1;
    }

    TestWorld world;
    SharedAnimatorController rider = Character("boy");
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerLeadsToItsStateThroughABlendAndIsUsedUp) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("dance");
    EXPECT_TRUE(animator->GetTrigger("dance"));
    world.Step();
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_EQ(animator->nextStateName(), "Dance");
    EXPECT_FALSE(animator->GetTrigger("dance"));
    world.StepSeconds(0.25f);  // the blend is 0.2 s
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(animator->currentStateName(), "Dance");

    // Triggered again while dancing: still honoured (the dance restarts), so it cannot fire later by surprise.
    animator->SetTrigger("dance");
    world.Step();
    EXPECT_FALSE(animator->GetTrigger("dance"));
    EXPECT_EQ(animator->nextStateName(), "Dance");
    world.StepSeconds(0.25f);

    // A trigger set during a blend waits for it to end.
    animator->SetTrigger("lose");
    world.Step();
    animator->SetTrigger("idle");
    world.Step();
    EXPECT_EQ(animator->nextStateName(), "Lose");
    EXPECT_TRUE(animator->GetTrigger("idle"));
    world.StepSeconds(0.3f);
    EXPECT_TRUE(animator->IsInState("Idle") || animator->nextStateName() == "Idle");
    EXPECT_FALSE(animator->GetTrigger("idle"));
}

TEST_F(AnimatorTest, ABoolMovesBetweenIdleAndRun) {
    animator->SetBool("run", true);
    world.StepSeconds(0.3f);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_TRUE(animator->GetBool("run"));
    world.StepSeconds(1);
    EXPECT_EQ(animator->currentStateName(), "Run");  // a bool holds, unlike a trigger
    animator->SetBool("run", false);
    world.StepSeconds(0.3f);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // Idle then run in one frame: idle first, then on to running.
    animator->SetTrigger("idle");
    animator->SetBool("run", true);
    world.StepSeconds(0.5f);
    EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, AfterQuietStepsAChangedParameterAnExitTimeAndAGrownControllerAreEachSeen) {
    // Steps with nothing written look again only at transitions waiting for an exit time: each kind of
    // change after a quiet spell must still move the animator.
    world.StepSeconds(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetBool("run", false);  // written as it was: still nothing to do
    world.StepSeconds(0.5f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetBool("run", true);
    world.StepSeconds(0.3f);
    EXPECT_EQ(animator->currentStateName(), "Run");
    animator->SetBool("run", false);
    world.StepSeconds(0.3f);
    animator->SetTrigger("hit");
    world.StepSeconds(0.2f);
    EXPECT_EQ(animator->currentStateName(), "Hit");
    world.StepSeconds(1.4f);  // the 1.2 s punch plays out with nothing written, and its exit time leads on
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // A transition added to the controller in use, whose condition already holds.
    animator->SetBool("run", true);
    auto grown = std::make_shared<AnimatorController>("grown");
    grown->AddClip("Idle", 1.0f).AddClip("Wave", 1.0f).AddState("Idle").AddState("Wave");
    grown->AddParameter("ready", AnimatorParameterType::Bool, 1);
    animator->SetRuntimeAnimatorController(grown);
    world.StepSeconds(0.5f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    grown->AddTransition("Idle", "Wave", 0).WhenBool("ready", true);
    world.Step();
    EXPECT_EQ(animator->currentStateName(), "Wave");
}

TEST_F(AnimatorTest, AControllerGrownWhileInUseIsFollowed) {
    // Built further after an animator took it up: a transition to a state that is added later, a condition
    // added through a transition already in use, and a parameter added later (at its default until set).
    auto grown = std::make_shared<AnimatorController>("grown");
    grown->AddClip("Idle", 1.0f).AddState("Idle");
    grown->AddParameter("jump", AnimatorParameterType::Trigger).AddParameter("ready", AnimatorParameterType::Bool);
    animator->SetRuntimeAnimatorController(grown);
    world.Step();
    grown->AddTransition("Idle", "Jump", 0).WhenTrigger("jump");
    animator->SetTrigger("jump");
    world.Step();
    EXPECT_EQ(animator->currentStateName(), "Idle");  // no such state yet
    grown->AddState("Jump").AddClip("Jump", 0.5f, false);
    world.Step();
    EXPECT_EQ(animator->currentStateName(), "Jump");
    ASSERT_NE(animator->current().clip, nullptr);
    EXPECT_EQ(animator->current().clip->length, 0.5f);

    AnimatorTransition& back = grown->AddTransition("Jump", "Idle", 0).WhenTrigger("jump");
    world.Step();
    back.WhenBool("ready", true);
    animator->SetTrigger("jump");
    world.Step();
    EXPECT_EQ(animator->currentStateName(), "Jump");  // not ready
    animator->SetBool("ready", true);
    world.Step();
    EXPECT_EQ(animator->currentStateName(), "Idle");

    grown->AddParameter("gear", AnimatorParameterType::Int, 2).AddParameter("late", AnimatorParameterType::Trigger);
    grown->AddTransition("Idle", "Jump", 0).When(ConditionMode::Greater, "gear", 2);
    world.Step();
    EXPECT_EQ(animator->GetInteger("gear"), 2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetInteger("gear", 3);
    animator->SetTrigger("late");
    world.Step();
    EXPECT_EQ(animator->currentStateName(), "Jump");
    EXPECT_TRUE(animator->GetTrigger("late"));
}

TEST_F(AnimatorTest, FloatAndIntConditionsCompareWithTheirThresholds) {
    auto c = std::make_shared<AnimatorController>("speedy");
    c->AddClip("Slow", 1).AddClip("Fast", 1).AddClip("Third", 1);
    c->AddState("Slow").AddState("Fast").AddState("Third");
    c->AddParameter("speed", AnimatorParameterType::Float).AddParameter("gear", AnimatorParameterType::Int);
    c->AddTransition("Slow", "Fast", 0).When(ConditionMode::Greater, "speed", 5);
    c->AddTransition("Fast", "Slow", 0).When(ConditionMode::Less, "speed", 2);
    c->AddAnyStateTransition("Third", 0).When(ConditionMode::Equals, "gear", 3);
    animator->SetRuntimeAnimatorController(c);
    animator->SetFloat("speed", 5);
    world.Step();
    EXPECT_EQ(animator->currentStateName(), "Slow");  // not above 5
    animator->SetFloat("speed", 5.5f);
    world.Step();
    EXPECT_EQ(animator->currentStateName(), "Fast");
    animator->SetFloat("speed", 3);
    world.Step();
    EXPECT_EQ(animator->currentStateName(), "Fast");
    animator->SetInteger("gear", 3);
    world.Step();
    EXPECT_EQ(animator->currentStateName(), "Third");
    EXPECT_EQ(animator->GetInteger("gear"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 3);
}

TEST_F(AnimatorTest, TheBlendWeightGrowsOverTheTransitionTime) {
    animator->SetTrigger("lose");  // a 0.2 s blend
    const float dt = 0.02f;
    world.Step(1, dt);
    ASSERT_TRUE(animator->isInTransition());
    EXPECT_NEAR(animator->transitionProgress(), 0.1f, 1e-4f);
    world.Step(4, dt);
    EXPECT_NEAR(animator->transitionProgress(), 0.5f, 1e-4f);
    world.Step(5, dt);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(animator->transitionProgress(), 0);
    EXPECT_EQ(animator->currentStateName(), "Lose");
    EXPECT_NEAR(animator->current().time, 0.2f, 1e-4f);  // the new state played during the blend
}

TEST_F(AnimatorTest, ClipLengthsAreListedInOrderAndThePunchPlaysAtItsSpeed) {
    const auto& clips = animator->runtimeAnimatorController()->animationClips();
    ASSERT_EQ(clips.size(), 5u);
    EXPECT_EQ(clips[4].name, "Hit");
    EXPECT_FLOAT_EQ(ClipTime(*animator, "Hit", 2), 0.6f);
    EXPECT_EQ(ClipTime(*animator, "Kick", 2), 1);

    auto twins = std::make_shared<AnimatorController>();
    twins->AddClip("Hit", 0.8f).AddClip("Hit", 2.0f).AddState("Hit");
    EXPECT_FLOAT_EQ(twins->FindClip("Hit")->length, 0.8f);  // the first of a name wins

    // A punch at double speed is over in half its clip length and returns to idle by itself.
    animator->SetFloat("HitSpeed", 2);
    animator->SetTrigger("hit");
    world.Step(11, 0.05f);  // 0.55 s of punching
    EXPECT_TRUE(animator->IsInState("Hit") && !animator->isInTransition());
    EXPECT_NEAR(animator->normalizedTime(), 0.55f * 2 / 1.2f, 1e-4f);
    world.Step(2, 0.05f);  // past 0.6 s: the punch is over and the blend back to idle has begun
    EXPECT_EQ(animator->nextStateName(), "Idle");
}

TEST_F(AnimatorTest, AnEventFiresOncePerLoopWhateverTheFrameTime) {
    auto c = std::make_shared<AnimatorController>("beat");
    c->AddClip("Loop", 0.5f).AddEvent("Loop", 0.25f, "tick").AddEvent("Loop", 0, "start");
    c->AddClip("Once", 0.4f, false).AddEvent("Once", 0.4f, "done");
    c->AddState("Loop").AddState("Once");
    for (float dt : {1.0f / 60, 1.0f / 7, 0.1f, 0.02f}) {
        animator->SetRuntimeAnimatorController(nullptr);
        animator->SetRuntimeAnimatorController(c);
        int ticks = 0, starts = 0;
        animator->SetEventCallback([&](const AnimationEvent& e) {
            ticks += e.name == "tick";
            starts += e.name == "start";
        });
        float played = 0;
        while (played + dt <= 2.0f + 1e-5f) {
            animator->Advance(dt);
            played += dt;
        }
        EXPECT_EQ(ticks, 4) << "dt " << dt;   // at 0.25, 0.75, 1.25, 1.75
        EXPECT_GE(starts, 4) << "dt " << dt;  // at 0, 0.5, 1.0, 1.5 (and 2.0 when the last frame reaches it)
        EXPECT_LE(starts, 5) << "dt " << dt;
    }
    int done = 0;
    animator->SetEventCallback([&](const AnimationEvent& e) { done += e.name == "done"; });
    animator->Play("Once");
    for (int i = 0; i < 30; ++i) animator->Advance(0.05f);
    EXPECT_EQ(done, 1);  // an event at the very end of a clip that does not loop
}

class StrikeListener : public Component, public AnimationEventReceiver {
public:
    void OnAnimationEvent(const AnimationEvent& e) override { heard.push_back(e.name); }
    std::vector<std::string> heard;
};

TEST_F(AnimatorTest, EventsReachTheComponentsOfTheAnimatorsObject) {
    StrikeListener& listener = animator->sceneObject().AddComponent<StrikeListener>();
    auto c = std::make_shared<AnimatorController>("hammer");
    c->AddClip("Swing", 1).AddEvent("Swing", 0.5f, "PlaySmokeHit").AddState("Swing");
    animator->SetRuntimeAnimatorController(c);
    world.StepSeconds(2.2f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"PlaySmokeHit", "PlaySmokeHit"}));

    // A disabled animator holds still: no time passes, no events.
    animator->SetEnabled(false);
    float t = animator->current().time;
    world.StepSeconds(1);
    EXPECT_EQ(animator->current().time, t);
    EXPECT_EQ(listener.heard.size(), 2u);
}

TEST_F(AnimatorTest, SwappingTheControllerStartsOverButTheSameOneChangesNothing) {
    animator->SetBool("run", true);
    world.StepSeconds(0.5f);
    ASSERT_EQ(animator->currentStateName(), "Run");

    animator->SetRuntimeAnimatorController(rider);  // the same: keeps running
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_TRUE(animator->GetBool("run"));

    SharedAnimatorController girl = Character("girl", 0.9f);
    animator->SetRuntimeAnimatorController(girl);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(animator->current().time, 0);
    EXPECT_FALSE(animator->GetBool("run"));
    EXPECT_FLOAT_EQ(animator->GetFloat("HitSpeed"), 1);
    EXPECT_FLOAT_EQ(ClipTime(*animator, "Hit", 1), 0.9f);

    animator->SetRuntimeAnimatorController(nullptr);  // no controller: calls are ignored quietly
    animator->SetTrigger("hit");
    world.Step();
    EXPECT_EQ(animator->currentStateName(), "");
    EXPECT_TRUE(world.log.Lines().empty());
}

TEST_F(AnimatorTest, AnUnknownParameterIsReportedOnceAndIgnored) {
    animator->SetTrigger("jump");
    animator->SetTrigger("jump");
    animator->SetFloat("run", 1);  // exists, but is a bool
    EXPECT_EQ(world.log.Lines().size(), 2u);
    EXPECT_TRUE(world.log.ContainsSubstring("'jump'"));
    world.Step();
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroHoldsIt) {
    float start = animator->current().time;
    animator->speed = 2;
    world.Step(30);
    EXPECT_NEAR(animator->current().time - start, 1.0f, 1e-3f);
    animator->speed = 0;
    world.Step(30);
    EXPECT_NEAR(animator->current().time - start, 1.0f, 1e-3f);
}

}  // namespace

// Rider: the punch's length from the "Hit" clip, the step-wise evolution of the look, the endless brawl's
// whole-second pauses and the leader growth.
#include <gtest/gtest.h>

#include <memory>

#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gang/Charcter_OnBike.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/Harness.h"

using engine::AnimatorController;
using engine::AnimatorParameterType;

namespace {

// Builds the controller the riders animate with. No state plays "Hit", so a punch length can only
// come from the clip's presence in the controller, and leaving the clip out gives the fallback
// case.
std::shared_ptr<AnimatorController> RiderController(bool withHitClip) {
    auto c = std::make_shared<AnimatorController>("rider");
    c->AddClip("Idle", 2.0f);
    if (withHitClip) c->AddClip("Hit", 1.2f, false);
    c->AddState("Idle", "Idle");
    for (const char* trigger : {"idle", "hit", "dance", "lose", "sit", "ride"})
        c->AddParameter(trigger, AnimatorParameterType::Trigger);
    c->AddParameter("run", AnimatorParameterType::Bool);
    // Starts at 1, a speed no punch case uses, so reading back the case's speed shows that
    // CallHitAnim wrote it.
    c->AddParameter("HitSpeed", AnimatorParameterType::Float, 1);
    return c;
}

// A rider and its animator on one object, with no controller set and no frame stepped yet, so each
// test decides what is in place before the rider's start step.
struct RiderScene {
    RiderScene() {
        world.Create("Game").AddComponent<GameManager>();
        engine::SceneObject& o = world.Create("Rider");
        animator = &o.AddComponent<engine::Animator>();
        rider = &o.AddComponent<Charcter_OnBike>();
    }
    // Owns the objects the two pointers below refer to, so they are valid only as long as the
    // scene.
    testing_support::TestWorld world;
    engine::Animator* animator = nullptr;
    Charcter_OnBike* rider = nullptr;
};

TEST(Rider, PunchLengthIsTheHitClipOverTheSpeedOrOneWithoutTheClip) {
    struct Case {
        bool hitClip;
        float speed;
        float seconds;
    };
    // With the clip the result is 1.2 / speed, so speed 2 gives 0.6 s; without it the result is 1
    // s whatever the speed.
    const Case cases[] = {{true, 2, 0.6f}, {true, 1.3f, 1.2f / 1.3f}, {false, 2, 1}, {false, 0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clip " << c.hitClip << ", speed " << c.speed);
        // A new scene per case, so a "hit" trigger left from the previous case cannot satisfy the
        // check.
        RiderScene scene;
        scene.animator->SetRuntimeAnimatorController(RiderController(c.hitClip));
        EXPECT_FLOAT_EQ(scene.rider->CallHitAnim(c.speed), c.seconds);
        EXPECT_FLOAT_EQ(scene.animator->GetFloat("HitSpeed"), c.speed);
        EXPECT_TRUE(scene.animator->GetTrigger("hit"));
    }
    RiderScene scene;
    EXPECT_FLOAT_EQ(scene.rider->CallHitAnim(), 1.0f);  // no controller at all
}

// Each call moves on by at most one look, and look n needs 3 * n points. In the last case 3 points
// show look 1, 5 fall short of the 6 that look 2 needs, and 6 show it.
TEST(Rider, EvolutionAdvancesOneLookPerCallAtEveryThirdPoint) {
    struct Case {
        int looks;
        std::vector<int> points;       // one Evolve call each
        std::vector<bool> changed;     // its result
        int shownAfter;                // the look active at the end (-1: none touched)
    };
    const Case cases[] = {
        {0, {3, 9}, {false, false}, -1},
        {1, {3, 6, 9}, {false, false, false}, 0},  // a single look never changes
        {2, {2, 3, 6}, {false, true, false}, 1},    // true once, at the first call reaching 3
        {3, {100, 100, 100}, {true, true, false}, 2},  // two evolutions need two calls
        {3, {3, 5, 6}, {true, false, true}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.looks << " looks");
        RiderScene scene;
        std::vector<engine::SceneObject*> looks;
        for (int i = 0; i < c.looks; ++i) {
            looks.push_back(&scene.world.Create("Look", scene.rider->sceneObject()));
            // Only the first look starts visible, so a case without any evolution ends on look 0.
            looks.back()->SetActive(i == 0);
            scene.rider->evolveMeshes.emplace_back(looks.back());
        }
        for (size_t k = 0; k < c.points.size(); ++k) EXPECT_EQ(scene.rider->Evolve(c.points[k]), c.changed[k]) << "call " << k;
        // Checks every look, so an earlier one left visible beside the new one fails too.
        for (int i = 0; i < c.looks; ++i) EXPECT_EQ(looks[size_t(i)]->activeSelf(), i == c.shownAfter) << "look " << i;
    }
}

// The step lets the rider's start step run before the postures are called; neither it nor they may
// log anything.
TEST(Rider, PosturesWithoutAnAnimatorDoNothing) {
    testing_support::TestWorld world;
    Charcter_OnBike& rider = world.Create("Rider").AddComponent<Charcter_OnBike>();
    world.Step();
    rider.CallDanceAnim();
    rider.CallLoseAnim();
    rider.CallIdleTrigger();
    rider.ActivateIdleMode();
    EXPECT_FALSE(rider.animator);
    EXPECT_TRUE(world.log.Lines().empty());
}

// Level data for the brawl (a random controller per round) and the growth (the leader's size).
struct LevelRiderScene : RiderScene {
    // The base constructor has made the rider but stepped no frame, so the level can be filled
    // before the rider's start step reads it.
    LevelRiderScene() {
        LevelManager& level = world.Create("Level").AddComponent<LevelManager>();
        level.SetEnabled(false);
        // With a single entry, whichever controller is picked has the 1.2 s "Hit" clip.
        level.charctersBoysAnimators = {RiderController(true)};
        level.leaderSize = {1.5f, 1.5f, 1.5f};
        world.Step();  // the rider's start step takes the level's controller
    }
};

TEST(Rider, TheBrawlPausesAWholeSecondOrNoneBetweenPunches) {
    // The clip's 1.2 s at the brawl's punch speed of 1.3, about 0.92 s.
    const float punch = 1.2f / 1.3f;
    for (const float pauseDraw : {0.0f, 0.99f}) {
        // The draw picks 0 or 1 whole seconds: 0.99 gives a full second, not 0.99 s.
        const float pause = pauseDraw > 0.5f ? 1.0f : 0.0f;
        SCOPED_TRACE(pause);
        LevelRiderScene scene;
        engine::Random::Looks().Script({0.0f, pauseDraw});  // the controller pick, then the pause
        scene.rider->CallRandomHitAnim();
        EXPECT_TRUE(scene.animator->GetTrigger("hit"));
        // Cleared so that the trigger can be set again only by the next round.
        scene.animator->ResetTrigger("hit");
        // Stops 0.1 s before the next punch is due, and the step after it ends 0.1 s past it:
        // about 0.82 s and 1.02 s without a pause, 1.82 s and 2.02 s with one.
        scene.world.StepSeconds(punch + pause - 0.1f);
        EXPECT_FALSE(scene.animator->GetTrigger("hit"));
        scene.world.StepSeconds(0.2f);
        EXPECT_TRUE(scene.animator->GetTrigger("hit"));  // the next round began
    }
}

TEST(Rider, BecomingLeaderGrowsToTheLeaderSizeAndKeepsTheMark) {
    LevelRiderScene scene;
    scene.rider->BecameLeader();
    scene.world.StepSeconds(1);
    EXPECT_EQ(scene.rider->transform().localScale(), engine::Vec3(1.5f, 1.5f, 1.5f));
    // BecameLeader changes the size only; the flag stays as it was before the call.
    EXPECT_FALSE(scene.rider->isGangLeader);
}

}  // namespace

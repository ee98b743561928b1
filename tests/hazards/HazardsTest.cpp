// The track's hazards on a bare stage: a gang controller that runs or not, and the hazard under test.
#include <gtest/gtest.h>

#include <cmath>

#include "game/LevelManager.h"
#include "gang/PlayerController.h"
#include "hazards/Gate.h"
#include "hazards/GoToCenter.h"
#include "hazards/Hammer_Obstacle.h"
#include "hazards/MovingEnemy.h"
#include "hazards/SwitchableGates.h"
#include "platform/Harness.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using engine::Random;
using engine::SceneObject;
using engine::Vec3;

namespace {

// A level manager (kept from laying a track out) that knows a gang controller at the origin; the
// gang's frame step is off, so it stays where a test puts it.
struct HazardStage {
    // Both components are switched off before any frame runs: the level would otherwise lay out a
    // track and the gang would move. isPlaying is set by hand, since nothing here presses start.
    HazardStage() {
        SceneObject& gangObject = world.Create("Gang");
        gang = &gangObject.AddComponent<PlayerController>();
        gang->SetEnabled(false);
        level = &world.Create("Level").AddComponent<LevelManager>();
        level->SetEnabled(false);
        level->playerController = gang;
        gang->isPlaying = true;
    }

    // The enemy has not had its start step when this returns, so a test can still change its
    // fields before the first frame.
    MovingEnemy& MakeEnemy(Vec3 at, float range = 20) {
        SceneObject& o = world.Create("Moving enemy");
        o.transform().SetPosition(at);
        MovingEnemy& enemy = o.AddComponent<MovingEnemy>();
        enemy.detectRange = range;
        return enemy;
    }

    testing_support::TestWorld world;
    PlayerController* gang = nullptr;
    LevelManager* level = nullptr;
};

TEST(MovingEnemyTest, StartsWithinItsRangeCountingTheEdgeAndFacesTheGang) {
    struct Case {
        float distance;
        bool starts;
    };
    // Exactly 20 counts as within the range of 20, and a thousandth more does not.
    for (Case c : {Case{20.0f, true}, Case{20.001f, false}, Case{5.0f, true}}) {
        HazardStage stage;
        // The detection centre sits 3 units above the enemy: the offset counts, not the enemy's own spot.
        MovingEnemy& enemy = stage.MakeEnemy({0, -3, c.distance});
        // Raises the centre from y -3 to the gang's height, leaving a distance of exactly
        // c.distance. Measured from the enemy's own spot, the first case would be about 20.2 away
        // and would not start.
        enemy.detectOffset = {0, 3, 0};
        stage.world.Step(2);
        EXPECT_EQ(enemy.startMove, c.starts) << c.distance;
        EXPECT_EQ(enemy.targetOnRage, c.starts) << c.distance;
        // A yaw of 180 looks down negative z, towards the gang at the origin. It is checked for
        // the enemy out of range too, so facing does not depend on detection.
        EXPECT_NEAR(enemy.transform().eulerAngles().y, 180, 1e-3);
    }
}

TEST(MovingEnemyTest, RearsUpThenChargesDownTheTrackAndIsGoneTenSecondsLater) {
    HazardStage stage;
    MovingEnemy& enemy = stage.MakeEnemy({2, 0, 10});
    // The Ref turns false once the enemy is destroyed, whereas the plain reference would then
    // dangle. After the last step below only the Ref may be touched.
    engine::Ref<MovingEnemy> ref(&enemy);
    enemy.speed = 20;
    stage.world.Step(2);
    ASSERT_TRUE(enemy.startMove);
    stage.world.StepSeconds(0.25f);
    // Halfway through rearing up: the front has lifted (a negative x tilt) and it has not moved.
    const float tilt = enemy.transform().eulerAngles().x;
    // Angles read back as 0 to 360, so a backward tilt of 10 to 60 degrees shows as 350 down to
    // 300.
    EXPECT_GT(tilt, 300);
    EXPECT_LT(tilt, 350);
    EXPECT_FALSE(enemy.isMoving);
    EXPECT_FLOAT_EQ(enemy.transform().position().z, 10);

    stage.world.StepSeconds(0.6f);  // past 0.5 + 0.3 s: down again and riding
    ASSERT_TRUE(enemy.isMoving);
    EXPECT_NEAR(enemy.transform().eulerAngles().x, 0, 1e-2);
    // Measured only once it is riding, so the second that follows is a full second of travel at
    // speed 20.
    const float z = enemy.transform().position().z;
    stage.world.StepSeconds(1);
    EXPECT_NEAR(enemy.transform().position().z, z - 20, 0.5f);
    EXPECT_FLOAT_EQ(enemy.transform().position().x, 2);

    // 10.35 s have now passed since detection, but only about 9.55 since the rearing ended at 0.8
    // s. The enemy still being there shows that its ten seconds run from the ride, not from the
    // detection; one more second takes it past them.
    stage.world.StepSeconds(8.5f);
    EXPECT_TRUE(ref);
    stage.world.StepSeconds(1);
    EXPECT_FALSE(ref);  // removed 10 s after it set off
}

TEST(MovingEnemyTest, NeitherDetectsNorMovesWhileTheGangIsStoppedAndResumesWithIt) {
    HazardStage stage;
    stage.gang->isPlaying = false;
    MovingEnemy& waiting = stage.MakeEnemy({0, 0, 5});
    // The enemy is 5 units away and well within range, so only the stopped gang can be holding it
    // back.
    stage.world.Step(30);
    EXPECT_FALSE(waiting.startMove);

    stage.gang->isPlaying = true;
    // Long enough for the 0.8 s of rearing up, so it is riding when the gang stops again.
    stage.world.StepSeconds(1);
    ASSERT_TRUE(waiting.isMoving);
    stage.gang->isPlaying = false;
    const float frozenAt = waiting.transform().position().z;
    stage.world.StepSeconds(1);
    EXPECT_FLOAT_EQ(waiting.transform().position().z, frozenAt);
    // Out of range now, but once started it never waits again.
    stage.gang->transform().SetPosition({0, 0, 500});
    stage.gang->isPlaying = true;
    stage.world.StepSeconds(0.5f);
    // More than 5 units in half a second, so it must ride at over 10 units a second with its
    // default speed.
    EXPECT_LT(waiting.transform().position().z, frozenAt - 5);
}

TEST(HammerTest, EachHammerStartsItsSwingAfterItsOwnDelayWithinRange) {
    // A fixed seed, so the eight delays are the same on every run.
    testing_support::TestWorld world(7);
    std::vector<engine::Animator*> swings;
    std::vector<Hammer_Obstacle*> hammers;
    for (int i = 0; i < 8; ++i) {
        SceneObject& o = world.Create("Hammer");
        engine::Animator& swing = o.AddComponent<engine::Animator>();
        // Off from the outset, so that a running swing can only be the hammer's doing.
        swing.SetEnabled(false);
        swings.push_back(&swing);
        hammers.push_back(&o.AddComponent<Hammer_Obstacle>());
    }
    // The delays are drawn in the start step and mean nothing before it.
    world.Step();
    float first = hammers[0]->startDelay();
    bool differ = false;
    for (Hammer_Obstacle* h : hammers) {
        EXPECT_GE(h->startDelay(), Hammer_Obstacle::kMinStartDelay);
        EXPECT_LE(h->startDelay(), Hammer_Obstacle::kMaxStartDelay);
        // One delay unlike the first is enough to show that the hammers don't share a single draw.
        differ = differ || h->startDelay() != first;
    }
    EXPECT_TRUE(differ);
    // Each swing switches on once its own delay has passed, not before.
    const float frame = testing_support::TestWorld::kFrame;
    // Runs to 1.4 s, beyond the longest delay of 1.25, so every swing has had time to start when
    // the loop ends. A hammer is checked only while the coming frame still ends short of its
    // delay, which leaves the frame it starts in out of the test.
    for (float t = 0; t < 1.4f; t += frame) {
        for (size_t i = 0; i < hammers.size(); ++i)
            if (t + frame < hammers[i]->startDelay()) {
                EXPECT_FALSE(swings[i]->enabled()) << i << " at " << t;
            }
        world.Step();
    }
    for (engine::Animator* swing : swings) EXPECT_TRUE(swing->enabled());
}

TEST(HammerTest, TheDelayDrawCoversBothEnds) {
    for (auto [draw, seconds] : {std::pair{0.0f, 0.01f}, std::pair{1.0f, 1.25f}}) {
        testing_support::TestWorld world;
        SceneObject& o = world.Create("Hammer");
        Hammer_Obstacle& hammer = o.AddComponent<Hammer_Obstacle>();
        // Scripted just before the step in which the hammer draws its delay. A draw of 0 gives the
        // shortest, 0.01 s, and 1 the longest, 1.25 s.
        Random::Script({draw});
        world.Step();
        EXPECT_FLOAT_EQ(hammer.startDelay(), seconds);
    }
}

TEST(SwitchableGatesTest, SwapsSidesOnlyForADrawAboveOneHalf) {
    // One half itself leaves the gates where they are; 0.51 is already enough to swap them.
    for (auto [draw, swaps] : {std::pair{0.5f, false}, std::pair{0.51f, true}, std::pair{0.0f, false}, std::pair{1.0f, true}}) {
        testing_support::TestWorld world;
        SceneObject& pair = world.Create("Pair");
        SceneObject& good = world.Create("Good", pair);
        SceneObject& bad = world.Create("Bad", pair);
        good.transform().SetLocalPosition({-5, 0, 0});
        bad.transform().SetLocalPosition({5, 0, 0});
        SwitchableGates& gates = pair.AddComponent<SwitchableGates>();
        gates.goodGate = &good;
        gates.badGate = &bad;
        Random::Script({draw});
        world.Step();
        // Both gates are checked, because moving only one would leave the two on the same side.
        EXPECT_FLOAT_EQ(good.transform().localPosition().x, swaps ? 5 : -5) << draw;
        EXPECT_FLOAT_EQ(bad.transform().localPosition().x, swaps ? -5 : 5) << draw;
    }
}

TEST(GoToCenterTest, ABodyOneUnitAwayArrivesInFivePhysicsStepsAndStays) {
    testing_support::TestWorld world;
    engine::InstallPhysics();
    SceneObject& point = world.Create("Centre");
    point.transform().SetPosition({3, 0, 10});
    SceneObject& o = world.Create("Drifter");
    o.transform().SetPosition({3, 0, 9});
    engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
    // With gravity off and the body kinematic, neither falling nor contacts can move it, so all of
    // the travel is GoToCenter's.
    body.useGravity = false;
    body.SetKinematic(true);
    o.AddComponent<GoToCenter>().gotoPoint = &point;
    world.Step(1, 0);  // start steps, no physics step yet
    for (int step = 1; step <= 7; ++step) {
        // One frame lasting exactly one fixed step, so each pass runs a single physics step.
        world.Step(1, engine::Time::fixedDeltaTime());
        // Each step covers 0.2 units: 9.2, 9.4, 9.6, 9.8 and then 10 on the fifth. Steps six and
        // seven must stay at 10, which shows that it neither overshoots nor swings back.
        const float expected = std::fmin(9 + 0.2f * float(step), 10.0f);
        EXPECT_NEAR(o.transform().position().z, expected, 1e-4) << step;
    }
    // The loop allows a small error; here the body has to be exactly on the point.
    EXPECT_EQ(o.transform().position(), point.transform().position());
}

TEST(GateTest, ChangesAndShownTexts) {
    struct Case {
        float value;
        int bikes, cash;
        const char* bikesText;
    };
    // Bikes round up and cash is cut towards zero, so 2.5 gives 3 and 2, and 0.5 gives 1 and 0.
    // For negative values both come to the same: -2.5 gives -2 and -0.5 gives 0.
    for (Case c : {Case{2.5f, 3, 2, "+3"}, Case{0.5f, 1, 0, "+1"}, Case{5, 5, 5, "+5"}, Case{0, 0, 0, "0"},
                   Case{-3, -3, -3, "-3"}, Case{-2.5f, -2, -2, "-2"}, Case{-0.5f, 0, 0, "0"}}) {
        EXPECT_EQ(Gate::BikesChange(c.value), c.bikes) << c.value;
        EXPECT_EQ(Gate::CashChange(c.value), c.cash) << c.value;
        // Only a gain gets a plus sign. A change that rounds to nothing shows a bare "0", even
        // when it came from -0.5.
        EXPECT_EQ(Gate::ShownText(Gate::BikesChange(c.value)), c.bikesText) << c.value;
    }
}

}  // namespace

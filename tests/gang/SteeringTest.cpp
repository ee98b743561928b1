// Convoy steering: the finger's x across the middle half of the screen sweeps the road, the gang's extent
// keeps its outer bikes inside the bounds, the bikes lean only while the finger really moves, and the
// camera's follow target jumps back to the gang when the finger lifts.
#include <gtest/gtest.h>

#include "GangFixture.h"
#include "platform/Math.h"

using engine::InputInjector;
using gang_testing::GangScene;

namespace {

// A scene whose run is already under way (the start of the run has its own test).
struct RunningGang : GangScene {
    RunningGang() {
        leader = &AddLeaderBike();
        world.Step(2);  // start steps, then the leader is seated in slot 0
        gang->isPlaying = true;
    }
    // Puts a finger down at `fraction` of the width and holds it there for `seconds`.
    void Hold(float fraction, float seconds = 2) {
        InputInjector::TouchDown(0, At(fraction));
        world.StepSeconds(seconds);
    }
    float LeanAngle() const { return engine::Angle(leader->bodyHolder->localRotation(), engine::kIdentityQuat); }
    Bike* leader = nullptr;
};

struct AimCase {
    float fraction;   // finger x over the screen width
    float minXpos;    // the gang's extent
    float maxXpos;
    float expectedX;  // where the holder settles
};

TEST(ConvoySteering, FingerAcrossTheMiddleHalfSweepsTheRoadAndTheOuterQuartersHoldTheBound) {
    const AimCase cases[] = {
        // One bike at 0: the holder's range is exactly (-15, 15).
        {0.0f, 0, 0, -15}, {0.1f, 0, 0, -15}, {0.25f, 0, 0, -15}, {0.5f, 0, 0, 0},
        {0.625f, 0, 0, 7.5f}, {0.75f, 0, 0, 15}, {0.95f, 0, 0, 15},
        // A gang from -2 to +3: its outer bikes stay on the road, the middle aims midway between the bounds.
        {0.0f, -2, 3, -13}, {1.0f, -2, 3, 12}, {0.5f, -2, 3, -0.5f},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "finger " << c.fraction << ", extent " << c.minXpos << ".." << c.maxXpos);
        RunningGang scene;
        scene.gang->minXpos = c.minXpos;
        scene.gang->maxXpos = c.maxXpos;
        scene.Hold(c.fraction);
        EXPECT_NEAR(scene.HolderX(), c.expectedX, 0.05f);
        EXPECT_NEAR(scene.gang->originalLerpValue, c.fraction, 1e-4f);
    }
}

TEST(ConvoySteering, BikesLeanOnlyWhileTheFingerMovesMoreThanTheThreshold) {
    RunningGang scene;
    const float threshold = scene.gang->thresHoldScreenPos;  // 2 pixels
    InputInjector::TouchDown(0, {500, 500});
    scene.world.Step(10);  // held still: no movement, no lean
    EXPECT_LT(scene.LeanAngle(), 1e-3f);

    float x = 500;
    for (int i = 0; i < 10; ++i) {  // exactly the threshold per frame is not above it
        x += threshold;
        InputInjector::TouchMove(0, {x, 500});
        scene.world.Step();
    }
    EXPECT_LT(scene.LeanAngle(), 1e-3f);
    EXPECT_FALSE(scene.leader->engineSkideMarks->emitting);

    for (int i = 0; i < 10; ++i) {  // a real move to the right leans right and lays skid marks
        x += threshold + 1;
        InputInjector::TouchMove(0, {x, 500});
        scene.world.Step();
    }
    const engine::Quat leaned = scene.leader->bodyHolder->localRotation();
    EXPECT_GT(scene.LeanAngle(), 5.0f);
    EXPECT_LT(engine::Angle(leaned, scene.leader->rightBodyRot), engine::Angle(leaned, scene.leader->leftBodyRot));
    EXPECT_TRUE(scene.leader->engineSkideMarks->emitting);

    scene.world.Step(300);  // held still again: back to rest, trail off
    EXPECT_LT(scene.LeanAngle(), 1e-3f);
    EXPECT_FALSE(scene.leader->engineSkideMarks->emitting);

    // A new touch is compared with its own touch-down point, not with where the last one ended.
    InputInjector::TouchUp(0);
    scene.world.Step();
    InputInjector::TouchDown(0, {900, 500});
    scene.world.Step();
    InputInjector::TouchMove(0, {901, 500});
    scene.world.Step();
    EXPECT_LT(scene.LeanAngle(), 1e-3f);

    for (int i = 0; i < 10; ++i) {  // and a move to the left leans left
        InputInjector::TouchMove(0, {901.0f - 5.0f * float(i + 1), 500});
        scene.world.Step();
    }
    const engine::Quat left = scene.leader->bodyHolder->localRotation();
    EXPECT_LT(engine::Angle(left, scene.leader->leftBodyRot), engine::Angle(left, scene.leader->rightBodyRot));
}

TEST(ConvoySteering, TheFingerIsMeasuredAgainstTheScreenAsItIsNow) {
    RunningGang scene;
    engine::Screen::SetSize(2 * GangScene::kScreenWidth, 2000);  // the window was resized after the start
    InputInjector::TouchDown(0, {float(GangScene::kScreenWidth), 500});  // the new middle
    scene.world.StepSeconds(2);
    EXPECT_NEAR(scene.HolderX(), 0, 0.05f);
}

TEST(ConvoySteering, FollowTargetTracksTheFingerThenJumpsToTheClampedHolderWhenItLifts) {
    RunningGang scene;
    scene.Hold(0.6f);
    // The holder aims at lerp(-15, 15, 0.7) = 6; the camera target at lerp(-9, 9, 0.6) = 1.8.
    EXPECT_NEAR(scene.HolderX(), 6.0f, 0.05f);
    EXPECT_NEAR(scene.FollowX(), 1.8f, 1e-4f);

    InputInjector::TouchUp(0);
    scene.world.Step();
    EXPECT_NEAR(scene.FollowX(), scene.HolderX(), 1e-4f);
    EXPECT_FALSE(scene.gang->mouseDown);

    // Beyond 0.6 of the bound the target stops at the follow range.
    scene.Hold(1.0f);
    InputInjector::TouchUp(0);
    scene.world.Step();
    EXPECT_NEAR(scene.HolderX(), 15.0f, 0.05f);
    EXPECT_NEAR(scene.FollowX(), 9.0f, 1e-4f);
}

TEST(ConvoySteering, TheRideMovesForwardAtSpeedAndRollingToTheEnemyIgnoresTouches) {
    RunningGang scene;
    scene.gang->speed = 6;
    scene.world.StepSeconds(1);
    EXPECT_NEAR(scene.gangObject->transform().position().z, 6.0f, 0.01f);

    scene.gang->isPlaying = false;
    scene.gang->endLineArea = true;
    const float x = scene.HolderX();
    scene.Hold(1.0f, 1);
    EXPECT_FLOAT_EQ(scene.HolderX(), x);  // no steering
    EXPECT_NEAR(scene.gangObject->transform().position().z, 12.0f, 0.01f);

    scene.gang->endLineArea = false;  // fighting: settle only, no ride
    scene.world.StepSeconds(1);
    EXPECT_NEAR(scene.gangObject->transform().position().z, 12.0f, 0.01f);
}

TEST(ConvoySteering, NewBoundsApplyAtOnceAndTheFollowRangeStaysFromTheStart) {
    RunningGang scene;
    scene.gang->SetClampeddistance({-5, 5});
    EXPECT_EQ(scene.gang->GetClampedDistance(), engine::Vec2(-5, 5));
    scene.Hold(1.0f);
    EXPECT_NEAR(scene.HolderX(), 5.0f, 0.05f);
    EXPECT_EQ(scene.gang->followTransformRange, engine::Vec2(-9, 9));
    EXPECT_FLOAT_EQ(scene.gang->Remap(0.25f, {0, 1}, {-0.5f, 1.5f}), 0.0f);
}

TEST(ConvoySteering, StartingTheRunTakesTheGateBikesThenRampsUpAndStoppingSlowsToRest) {
    GangScene scene;
    scene.AddLeaderBike();
    Bike& parkedA = scene.MakeBike({2, 0, 5}, "BikeOnGate");
    Bike& parkedB = scene.MakeBike({-2, 0, 5}, "BikeOnGate");
    Bike& waiting = scene.MakeBike({0, 0, 40});  // a bike on the track is not taken
    scene.gang->movingForwardSpeed = 12;
    scene.world.Step(2);

    scene.gang->StartPlaying();
    EXPECT_EQ(parkedA.sceneObject().tag(), "bike");  // the first joins at once, the next 0.15 s later
    EXPECT_FALSE(parkedB.playerController);
    scene.world.StepSeconds(0.7f);  // two joins 0.15 s apart, then 0.25 s
    EXPECT_EQ(parkedB.sceneObject().tag(), "bike");
    EXPECT_TRUE(scene.gang->isPlaying);
    EXPECT_EQ(scene.gang->bikesCount, 3);
    EXPECT_EQ(scene.gang->bikes.size(), 3u);
    EXPECT_FALSE(waiting.playerController);
    EXPECT_EQ(scene.label->text, "3");

    // The first touch of the run, at the middle of the screen, does not throw the gang towards the left
    // bound (the gang's extent moves the middle aim a little off 0).
    InputInjector::TouchDown(0, GangScene::At(0.5f));
    scene.world.Step();
    EXPECT_NEAR(scene.HolderX(), 0, 0.2f);
    InputInjector::TouchUp(0);

    scene.world.StepSeconds(3);
    EXPECT_FLOAT_EQ(scene.gang->speed, 12);
    const float z = scene.gangObject->transform().position().z;
    scene.world.StepSeconds(1);
    EXPECT_NEAR(scene.gangObject->transform().position().z - z, 12.0f, 0.05f);

    scene.gang->StopPlaying();
    EXPECT_FALSE(scene.gang->isPlaying);
    scene.world.StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(scene.gang->speed, 0);
}

TEST(ConvoySteering, StoppingDuringTheStartRampStaysStopped) {
    GangScene scene;
    scene.AddLeaderBike();
    scene.gang->movingForwardSpeed = 12;
    scene.world.Step(2);
    scene.gang->StartPlaying();
    scene.world.StepSeconds(1);  // the 3 s ramp is under way
    scene.gang->StopPlaying();
    scene.world.StepSeconds(3);
    EXPECT_FLOAT_EQ(scene.gang->speed, 0);
}

}  // namespace

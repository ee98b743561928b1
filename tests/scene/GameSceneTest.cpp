// The game scene end to end, headless: the level loads at the stored level, the track is laid out, the
// leader bike is the equipped motor, a tap seats the leader and starts the run, the gang rides forward and
// follows the finger.
#include <gtest/gtest.h>

#include "../platform/Harness.h"
#include "app/common/GameLoop.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "platform/Screen.h"
#include "platform/input/InputInjector.h"
#include "platform/storage/Preferences.h"
#include "scene/RunStarter.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
struct GameSceneTest : ::testing::Test {
    void Load(int level, bool tapInTheFirstFrame = false) {
        Preferences::SetInt("levelSaveID", level);
        app::GameOptions options;
        options.seeded = true;
        options.seed = 5;
        options.quietLog = true;
        game.Start(options, nullptr, nullptr);
        if (tapInTheFirstFrame) InputInjector::Tap({float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f});
        world.Step();  // start steps: the slots, the layout, the leader bike
    }
    TestWorld world;
    app::GameLoop game;
};
}  // namespace

TEST_F(GameSceneTest, TheLevelLoadsAtTheStoredLevelWithItsLayoutAndLeaderBike) {
    Load(4);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->currentLevel, 4);
    LevelManager& level = *LevelManager::instance;
    const LevelLayoutSummary& layout = level.layoutSummary();
    EXPECT_EQ(layout.level, 4);
    EXPECT_EQ(layout.obstacleSlots, 11 + 6);
    EXPECT_EQ(layout.pickupSlots, layout.obstacleSlots);
    // Every obstacle slot holds a side obstacle, an aligned one or a gate; every pickup slot a bike spawn
    // point or cash.
    EXPECT_EQ(layout.sideObstacles + layout.alignedObstacles + layout.gates, layout.obstacleSlots);
    EXPECT_EQ(layout.bikeSpawnPoints + layout.cashPickups, layout.pickupSlots);

    PlayerController& gang = *level.playerController;
    EXPECT_EQ(gang.connectionsPoints.size(), 20u);
    ASSERT_EQ(gang.bikes.size(), 1u);
    EXPECT_FALSE(gang.defaultBike->sceneObject().activeSelf());
    EXPECT_TRUE(gang.connectionsPoints[0].currentBike == gang.bikes[0]);
    EXPECT_FALSE(gang.isPlaying);
}

// A tap in the level's very first frame starts the run once the formation has its leader, and the count
// shown is the gang's real size (started earlier, the formation's own start reset it to one).
TEST_F(GameSceneTest, ATapInTheFirstFrameStartsTheRunWithTheRightCount) {
    Load(1, true);
    PlayerController& gang = *LevelManager::instance->playerController;
    world.StepSeconds(3);
    ASSERT_TRUE(gang.isPlaying);
    EXPECT_GT(gang.bikes.size(), 1u);  // the parked gate bikes joined
    EXPECT_EQ(gang.bikesCount, int(gang.bikes.size()));
}

TEST_F(GameSceneTest, ATapSeatsTheLeaderAndTheGangRidesAndSteers) {
    Load(1);
    PlayerController& gang = *LevelManager::instance->playerController;
    float z0 = gang.transform().position().z;
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(gang.transform().position().z, z0);  // waits for the tap

    InputInjector::Tap({float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f});
    world.StepSeconds(0.5f);
    Charcter_OnBike* leader = gang.bikes[0]->charcter_OnBike.get();
    ASSERT_NE(leader, nullptr);
    EXPECT_TRUE(leader->isGangLeader);
    world.StepSeconds(4);
    EXPECT_TRUE(gang.isPlaying);
    EXPECT_GT(gang.transform().position().z, z0 + 20);

    // A finger held at the right edge of the middle half steers the gang to its right bound.
    InputInjector::TouchDown(0, {float(Screen::width()) * 0.5f, 300});
    world.Step();
    InputInjector::TouchMove(0, {float(Screen::width()) * 0.75f, 300});
    world.StepSeconds(2);
    EXPECT_GT(gang.playerHolder->localPosition().x, 5);
    EXPECT_LE(gang.playerHolder->localPosition().x, gang.GetClampedDistance().y + 1e-3f);
    InputInjector::TouchUp(0);
    world.Step();
}

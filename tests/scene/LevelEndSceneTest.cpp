// Whole levels, headless: the autoplay rides a level to its end line; a gang driven into a row of
// obstacles loses the level with the right cause, read the way the simulator reads it; the end screens'
// taps replay the level after a loss and advance it after a win, through a real scene reload.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "../platform/Harness.h"
#include "app/common/Autoplay.h"
#include "app/common/GameLoop.h"
#include "app/common/LevelOutcome.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gang/PlayerController.h"
#include "platform/Screen.h"
#include "platform/input/InputInjector.h"
#include "platform/storage/Preferences.h"
#include "scene/RunStarter.h"
#include "ui/UI_Manager.h"
#include "ui/WinPanel.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
constexpr float kLevelSeconds = 120;  // far more than a level's ride takes

struct LevelEndSceneTest : ::testing::Test {
    void Load(int level) {
        Preferences::SetInt(GameManager::levelSaveID, level);
        app::GameOptions options;
        options.seeded = true;
        options.seed = 5;
        options.quietLog = true;
        game.Start(options, nullptr, nullptr);
    }
    // Runs frames (the autoplay driving when asked) until `done` holds; false if it never does within
    // `seconds` of play.
    bool PlayUntil(const std::function<bool()>& done, float seconds, bool autoplay = false) {
        for (int f = 0; f < int(seconds / TestWorld::kFrame); ++f) {
            if (autoplay) pilot.Drive();
            world.Step();
            if (const app::LevelOutcome* end = reader.Observe()) outcome = *end;
            if (done()) return true;
        }
        return false;
    }
    void Tap() { InputInjector::Tap({float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f}); }
    PlayerController& Gang() { return *LevelManager::instance->playerController; }
    // Taps to start the ride and waits until the gang rides.
    void StartRide() {
        ASSERT_TRUE(PlayUntil([] { return LevelManager::instance != nullptr; }, 1));
        Tap();
        ASSERT_TRUE(PlayUntil([&] { return Gang().isPlaying; }, 10));
    }
    // A tap on whichever end screen is up, once it takes taps; true once the scene has loaded again.
    bool ContinueFromEndScreen() {
        GameManager* before = GameManager::instance.get();
        UI_Manager& ui = *UI_Manager::instance;
        if (ui.winPanel->sceneObject().activeInHierarchy()) ui.winPanel->OnNextLevelButtonPressed();
        else ui.OnRetryButtonPressed();
        return PlayUntil([&] { return GameManager::instance && GameManager::instance.get() != before && LevelManager::instance; }, 5);
    }

    TestWorld world;
    app::GameLoop game;
    app::Autoplay pilot;
    app::LevelOutcomeReader reader;
    std::optional<app::LevelOutcome> outcome;
};
}  // namespace

TEST_F(LevelEndSceneTest, TheAutoplayRidesALevelToItsEndLine) {
    Load(3);
    ASSERT_TRUE(PlayUntil([&] { return reader.current().reachedEndLine || reader.finished(); }, kLevelSeconds, true));
    EXPECT_TRUE(reader.current().reachedEndLine) << "the level ended first, cause " << reader.current().cause;
    EXPECT_FALSE(outcome.has_value()) << "lost on the way, cause " << outcome->cause;
    // Past the last of the layout, every obstacle behind it.
    EXPECT_GT(Gang().transform().position().z, LevelManager::instance->endPoint->transform().position().z);
    EXPECT_GE(Gang().bikesCount, 1);
}

// A row of obstacles right across the road: the leader, riding in front, hits first. With followers the
// run ends because the leader is gone; alone, because no bike is left.
TEST_F(LevelEndSceneTest, AGangDrivenIntoAnObstacleRowLosesWithItsCause) {
    struct Case {
        int gateBikes;
        const char* cause;
    };
    for (const Case& c : {Case{5, "leaderLost"}, Case{0, "noBikes"}}) {
        SCOPED_TRACE(c.cause);
        TestWorld fresh;
        reader = {};
        outcome.reset();
        Load(2);
        ASSERT_TRUE(PlayUntil([] { return LevelManager::instance != nullptr; }, 1));
        FindObjectOfType<RunStarter>()->gateBikes = c.gateBikes;
        StartRide();
        LevelManager& level = *LevelManager::instance;
        const float z = Gang().transform().position().z + 12;
        for (float x = -14; x <= 14; x += 2.5f) Instantiate(level.obstacles.front(), Vec3{x, 0, z}, kIdentityQuat);

        ASSERT_TRUE(PlayUntil([&] { return outcome.has_value(); }, 10));
        EXPECT_FALSE(outcome->won);
        EXPECT_EQ(outcome->cause, c.cause);
        EXPECT_EQ(outcome->level, 2);
        EXPECT_EQ(outcome->bikesAtFight, 0);
        EXPECT_EQ(outcome->reward, 0);
        EXPECT_EQ(outcome->rows, 0);
        EXPECT_FALSE(outcome->reachedEndLine);
        EXPECT_TRUE(UI_Manager::instance->lossPanel->activeInHierarchy());
        EXPECT_LT(Gang().transform().position().z, z + 3);  // stopped at the row
    }
}

TEST_F(LevelEndSceneTest, ATapOnTheLossScreenReplaysTheSameLevel) {
    Load(4);
    StartRide();
    LevelManager::instance->PlayerLossed();
    ASSERT_TRUE(PlayUntil([&] { return outcome.has_value(); }, 1));
    // Taps before the screen takes them do nothing.
    Tap();
    world.Step(3);
    EXPECT_TRUE(UI_Manager::instance->lossPanel->activeInHierarchy());

    ASSERT_TRUE(ContinueFromEndScreen());
    EXPECT_EQ(GameManager::instance->currentLevel, 4);
    EXPECT_EQ(Preferences::GetInt(GameManager::levelSaveID, 1), 4);
    EXPECT_FALSE(UI_Manager::instance->lossPanel->activeInHierarchy());
    // The fresh level is watched afresh.
    world.Step();
    EXPECT_FALSE(reader.Observe());
    EXPECT_EQ(reader.current().level, 4);
    EXPECT_FALSE(reader.finished());
}

// The fight closes a won level through LevelCompleted (the bikes when it began, the rows of survivors);
// the reader takes the win from the screen that comes up 3 s later.
TEST_F(LevelEndSceneTest, AWonLevelIsReadFromItsScreenAndATapAdvancesTheLevel) {
    Load(6);
    ASSERT_TRUE(PlayUntil([] { return LevelManager::instance != nullptr; }, 1));
    LevelManager::instance->inGameCollectedCoins = 40;
    LevelManager::instance->LevelCompleted(5, 1);
    ASSERT_TRUE(PlayUntil([&] { return outcome.has_value(); }, 5));
    EXPECT_TRUE(outcome->won);
    EXPECT_EQ(outcome->cause, "fight");
    EXPECT_EQ(outcome->level, 6);
    EXPECT_GE(outcome->reward, 15);  // 3 to 7 coins a bike, five bikes, one row
    EXPECT_LE(outcome->reward, 35);
    EXPECT_EQ(outcome->reward, UI_Manager::instance->winPanel->initialValue);
    EXPECT_EQ(outcome->prizeStep, 1);
    EXPECT_EQ(outcome->coins, 40);  // the level's cash became coins

    ASSERT_TRUE(ContinueFromEndScreen());
    EXPECT_EQ(GameManager::instance->currentLevel, 7);
    EXPECT_EQ(Preferences::GetInt(GameManager::levelSaveID, 1), 7);
    EXPECT_EQ(LevelManager::instance->currentPrizeLevel, 1);
}

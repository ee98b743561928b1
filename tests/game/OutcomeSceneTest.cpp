// The level's outcome in the whole game scene: the wallet is alive from the first frame, the run starts
// through the level's hand-over, a loss shows the loss screen and clears the parked bikes, a win shows
// the win screen with its reward and the prize bar.
#include <gtest/gtest.h>

#include "app/common/GameLoop.h"
#include "platform/Harness.h"
#include "economy/CurrencyManager.h"
#include "effects/VisualEffects_Canvas.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/PlayerController.h"
#include "home/PlayerHomeController.h"
#include "platform/Screen.h"
#include "platform/input/InputInjector.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Label.h"
#include "ui/UI_Manager.h"
#include "ui/WinPanel.h"

using namespace engine;

namespace {

struct OutcomeSceneTest : ::testing::Test {
    void SetUp() override {
        Preferences::SetInt("levelSaveID", 2);
        app::GameOptions options;
        options.seeded = true;
        options.seed = 5;
        options.quietLog = true;
        game.Start(options, nullptr, nullptr);
        world.Step();
        ASSERT_TRUE(LevelManager::instance);
        level = LevelManager::instance.get();
        ui = UI_Manager::instance.get();
        ASSERT_NE(ui, nullptr);
    }
    void Ride() {
        InputInjector::Tap({float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f});
        ASSERT_TRUE(world.StepUntil([this] { return level->playerController->isPlaying; }));
    }
    testing_support::TestWorld world;
    app::GameLoop game;
    LevelManager* level = nullptr;
    UI_Manager* ui = nullptr;
};

TEST_F(OutcomeSceneTest, TheSceneWiresTheOutcomeAndTheWalletIsAlive) {
    EXPECT_TRUE(CurrencyManager::HasInstance());
    EXPECT_TRUE(level->playerHomeController);
    EXPECT_TRUE(level->noise);
    ASSERT_TRUE(ui->winPanel);
    ASSERT_TRUE(ui->lossPanel);
    EXPECT_FALSE(ui->winPanel->sceneObject().activeSelf());
    EXPECT_FALSE(ui->lossPanel->activeSelf());
    ASSERT_TRUE(VisualEffects_Canvas::instance);
    EXPECT_FALSE(VisualEffects_Canvas::instance->bottomConfetti.empty());
}

TEST_F(OutcomeSceneTest, TheTapHandsTheRunOverAndALossShowsTheLossScreen) {
    Ride();
    EXPECT_TRUE(level->isInGamePlay);  // the leader counts as out of the base
    for (int i = 0; i < 3; ++i) level->CashCollected(10);
    EXPECT_EQ(CurrencyManager::instance()->Currency().InGame, 30);

    level->PlayerLossed();
    EXPECT_TRUE(ui->lossPanel->activeSelf());
    EXPECT_FALSE(ui->winPanel->sceneObject().activeSelf());
    world.Step();
    EXPECT_TRUE(FindObjectsWithTag(GameTags::bikeOnGate).empty());
}

TEST_F(OutcomeSceneTest, AWinShowsTheRewardAndThePrizeBarThreeSecondsLater) {
    Ride();
    level->EndLineReached();  // the scene has no enemy gang yet: the confetti still plays
    EXPECT_TRUE(VisualEffects_Canvas::instance->bottomConfetti[0]->isPlaying());
    level->LevelCompleted(8, 2);
    ASSERT_TRUE(world.StepUntil([this] { return ui->winPanel->sceneObject().activeSelf(); }));
    EXPECT_GE(ui->winPanel->initialValue, 48);
    EXPECT_LE(ui->winPanel->initialValue, 112);
    EXPECT_EQ(ui->winPanel->defaultWinText->text(), std::to_string(ui->winPanel->initialValue));
    EXPECT_EQ(ui->winPanel->percentageText->text(), "10%");
    EXPECT_EQ(Preferences::GetInt("prizeLevelSaveID", -1), 1);
}

}  // namespace

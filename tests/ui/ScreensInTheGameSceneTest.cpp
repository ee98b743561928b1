// The screens as the game scene builds them, pressed the way a finger presses them: every holder wired,
// START swaps the menu for the HUD, RETRY plays the level again, NEXT moves on with the reward, and every
// button is big enough for a thumb on a narrow phone.
#include <gtest/gtest.h>

#include "../platform/Harness.h"
#include "app/common/GameLoop.h"
#include "economy/CurrencyManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/Screen.h"
#include "platform/input/InputInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDispatcher.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/UI_Manager.h"
#include "ui/WinPanel.h"

using namespace engine;

namespace {

struct ScreensInTheGameScene : ::testing::Test {
    void Load(int level) {
        const app::GameOptions options{.dataDir = {}, .scratchData = false, .seeded = true, .seed = 5,
                                       .quietLog = true, .scene = 0, .level = level};
        game.Start(options, nullptr, nullptr);
        world.Step();
        ui = UI_Manager::instance.get();
        ASSERT_NE(ui, nullptr);
    }
    // A finger on the middle of the button called `name`, once it is on screen and nothing covers it.
    void Press(const std::string& name) {
        SceneObject* o = FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        Vec2 center, size;
        float rotation = 0;
        o->GetComponent<RectTransform>()->ScreenPlacement(center, size, rotation);
        ASSERT_TRUE(world.StepUntil([&] {
            Graphic* top = InputDispatcher::Raycast(center);
            return top && top->GetComponentInParent<Button>() == o->GetComponent<Button>();
        })) << name << " is covered";
        InputInjector::Tap(center);
    }
    // The scene loaded again: the game state of the old load is gone (a handle, since the new one may be
    // built at the old one's address) and a new one is up.
    bool Reloaded(const Ref<GameManager>& before) {
        return world.StepUntil([&] { return !before && GameManager::instance; });
    }

    testing_support::TestWorld world;
    app::GameLoop game;
    UI_Manager* ui = nullptr;
};

TEST_F(ScreensInTheGameScene, EveryScreenIsWiredAndTheLevelOpensOnTheMenuUnderTheFade) {
    Load(4);
    for (const Ref<SceneObject>* holder : {&ui->mainMenuHolder, &ui->inGameHolder, &ui->lossPanel, &ui->uiBlocker,
                                           &ui->tapToFight, &ui->timer})
        EXPECT_TRUE(*holder);
    EXPECT_TRUE(ui->winPanel && ui->extraBikes && ui->joyStick && ui->progressSlider && ui->powerSliderImage &&
                ui->timerFillImage && ui->timerText && ui->fadeImage);
    WinPanel& panel = *ui->winPanel;
    EXPECT_TRUE(panel.rotaterHolder && panel.bonusValueText && panel.defaultWinText && panel.netLevelButton &&
                panel.doubleCoinsButton && panel.bonusAreaMeter && panel.coinsBonus && panel.fillImage &&
                panel.percentageText);
    ASSERT_EQ(ui->levelNumberText.size(), 2u);
    for (const Ref<Label>& label : ui->levelNumberText) EXPECT_EQ(label->text(), "Level 4");

    EXPECT_TRUE(ui->mainMenuHolder->activeInHierarchy());
    EXPECT_FALSE(ui->inGameHolder->activeInHierarchy());
    EXPECT_FALSE(panel.sceneObject().activeInHierarchy());
    EXPECT_TRUE(ui->fadeImage->sceneObject().activeInHierarchy());
    EXPECT_TRUE(world.StepUntil([&] { return !ui->fadeImage->sceneObject().activeInHierarchy(); }, 1));
}

TEST_F(ScreensInTheGameScene, EveryButtonIsAtLeastAThumbHigh) {
    Load(1);
    for (Button* button : FindObjectsOfType<Button>(true)) {
        SCOPED_TRACE(button->name());
        EXPECT_GE(button->GetComponent<RectTransform>()->rect().size.y, 110);
        EXPECT_GE(button->GetComponent<RectTransform>()->rect().size.x, 110);
    }
}

TEST_F(ScreensInTheGameScene, StartSwapsTheMenuForTheHudAndStartsTheLevel) {
    Load(1);
    Press("Start button");
    ASSERT_TRUE(world.StepUntil([&] { return ui->inGameHolder->activeInHierarchy(); }));
    EXPECT_FALSE(ui->mainMenuHolder->activeInHierarchy());
    EXPECT_TRUE(LevelManager::instance->GetIsPlaying());
}

TEST_F(ScreensInTheGameScene, RetryOnTheLossScreenPlaysTheSameLevelAgain) {
    Load(3);
    const Ref<GameManager> before = GameManager::instance;
    ui->ShowLossPanel();
    Press("Retry button");
    ASSERT_TRUE(Reloaded(before));
    EXPECT_EQ(GameManager::instance->currentLevel, 3);
}

TEST_F(ScreensInTheGameScene, NextOnTheWinPanelPaysTheRewardAndMovesOn) {
    Load(3);
    const Ref<GameManager> before = GameManager::instance;
    ui->ShowWinPanel(20, 0.3f, 0.4f);
    Press("Next level button");
    ASSERT_TRUE(Reloaded(before));
    EXPECT_EQ(GameManager::instance->currentLevel, 4);
    EXPECT_EQ(CurrencyManager::instance()->Currency().coins, 20);
}

}  // namespace

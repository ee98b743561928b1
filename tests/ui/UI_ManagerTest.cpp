// The screen flow: its registration, the level labels, the fades, the buttons, extra bikes and the HUD
// setters.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "economy/CurrencyEvent.h"
#include "platform/Harness.h"
#include "platform/Time.h"
#include "ui/UI_Manager.h"

namespace {

TEST(UI_ManagerTest, LevelNumberGoesIntoEveryLabelAndAnEmptyListChangesNothing) {
    testing_support::TestWorld world;
    engine::SceneObject& canvas = world.Create("canvas");
    UI_Manager& ui = canvas.AddComponent<UI_Manager>();
    engine::Label& top = world.Create("top", canvas).AddComponent<engine::Label>();
    engine::Label& menu = world.Create("menu", canvas).AddComponent<engine::Label>();
    // A marker text: if the call with an empty list touched the label anyway, "old" would be gone.
    top.SetText("old");

    ui.UpdateLevelNumberValue("Level 3");  // no labels yet
    EXPECT_EQ(top.text(), "old");

    // The destroyed label sits between two live ones, so the update has to skip the dead reference
    // and still carry on to the last label. The step lets the destruction finish before the list
    // is used.
    engine::SceneObject& gone = world.Create("gone", canvas);
    ui.levelNumberText = {&top, &gone.AddComponent<engine::Label>(), &menu};
    engine::Destroy(gone);
    world.Step();
    ui.UpdateLevelNumberValue("Level 3");
    EXPECT_EQ(top.text(), "Level 3");
    EXPECT_EQ(menu.text(), "Level 3");
}

// The later component must report the clash exactly once and leave the shared instance pointing at
// the first, since other code reaches the screens through it.
TEST(UI_ManagerTest, ASecondScreenFlowLogsAndTheFirstStaysInCharge) {
    testing_support::TestWorld world;
    UI_Manager& first = world.Create("canvas").AddComponent<UI_Manager>();
    world.Create("canvas2").AddComponent<UI_Manager>();
    EXPECT_EQ(world.log.Count("UI_Manager error"), 1);
    EXPECT_EQ(UI_Manager::instance.get(), &first);
}

}  // namespace

namespace {

using ui_testing::Screens;

TEST(UI_ManagerTest, TheOpeningFadeGoesFromWhiteToClearInHalfASecondAndThenLeavesTheScreen) {
    Screens s;
    engine::Image& fade = *s.ui->fadeImage;
    EXPECT_TRUE(fade.sceneObject().activeSelf());
    EXPECT_GT(fade.color.a, 0.9f);  // the first frame's step only
    const float start = engine::Time::time();
    ASSERT_TRUE(s.StepUntil([&] { return !fade.sceneObject().activeSelf(); }));
    // Three frames of slack, about 0.025 s at the 120 steps a second this world runs at, cover the
    // frames at either end of the fade.
    EXPECT_NEAR(engine::Time::time() - start, 0.5f, 3 * testing_support::TestWorld::kFrame);
    EXPECT_EQ(fade.color, engine::Color(0, 0, 0, 0));
}

TEST(UI_ManagerTest, StartBuzzesSwapsTheMenuForTheHudStartsTheBaseAndReports) {
    Screens s;
    s.ui->OnStartButtonPressed();
    EXPECT_FALSE(s.Shown(s.ui->mainMenuHolder));
    EXPECT_TRUE(s.Shown(s.ui->inGameHolder));
    EXPECT_TRUE(s.level->GetIsPlaying());
    // The button's buzz, then the level's own at the start of the base.
    EXPECT_EQ(s.services.vibrator.Calls(), (std::vector<std::string>{"Vibrate(50)", "Vibrate(50)"}));
    EXPECT_EQ(s.services.publisherKit.Calls(), (std::vector<std::string>{"GameFinished(true, 0)"}));
}

TEST(UI_ManagerTest, ShopAndSettingsBuzzPlayTheButtonAndOpenTheirWindows) {
    Screens s;
    s.ui->OnShopButtonPressed();
    EXPECT_TRUE(s.Shown(s.ui->shopPanel));
    // Checked before the settings button is pressed, so the sound can only come from the shop
    // press.
    EXPECT_TRUE(s.SoundPlaying("button"));
    s.ui->OnSettingsButtonPressed();
    EXPECT_TRUE(s.Shown(s.ui->settingsWindow));
    EXPECT_EQ(s.services.vibrator.Calls(), (std::vector<std::string>{"Vibrate(30)", "Vibrate(30)"}));
}

TEST(UI_ManagerTest, RetryReportsAtOnceAndReloadsOnTheFrameAfterTheFadeIsWhite) {
    Screens s;
    // The opening fade takes half a second and uses the same image. Waiting it out means the
    // near-clear opacity checked below belongs to the retry fade.
    s.world.StepSeconds(1);  // the opening fade is over
    s.ui->OnRetryButtonPressed();
    EXPECT_TRUE(s.SoundPlaying("button"));
    EXPECT_EQ(s.services.vibrator.Calls(), (std::vector<std::string>{"Vibrate(50)"}));
    EXPECT_TRUE(s.Shown(s.ui->uiBlocker));
    EXPECT_EQ(s.services.publisherKit.Calls(), (std::vector<std::string>{"GameFinished(false, 0)"}));
    engine::Image& fade = *s.ui->fadeImage;
    EXPECT_TRUE(fade.sceneObject().activeSelf());
    EXPECT_LT(fade.color.a, 0.1f);

    const float pressed = engine::Time::time();
    // The wait ends on the very frame the image turns exactly white. The load count is still 1
    // there, and the next single step makes it 2, so the old scene is not torn down before the
    // screen is covered.
    ASSERT_TRUE(s.StepUntil([&] { return fade.color == engine::Color(1, 1, 1, 1); }));
    EXPECT_NEAR(engine::Time::time() - pressed, 0.5f, 2 * testing_support::TestWorld::kFrame);
    EXPECT_EQ(s.loads, 1);
    EXPECT_EQ(s.Reports("GameFinished(false, 0)"), 1);  // white, but no reload yet
    s.world.Step();
    EXPECT_EQ(s.loads, 2);  // the restart's own report came with it
    EXPECT_EQ(s.Reports("GameFinished(false, 0)"), 2);
    // A missing key reads as 1 here, so this holds whether the restart stored level 1 or stored
    // nothing; a move to level 2 would fail.
    EXPECT_EQ(engine::Preferences::GetInt(GameManager::levelSaveID, 1), 1);  // the same level again
}

TEST(UI_ManagerTest, ExtraBikesCostThreeHundredCoinsForThreeParkedBikesOncePerLevel) {
    struct Case {
        int coins;
        bool interactable;
        int64_t coinsAfter;
        size_t bikes;
    };
    // The two sides of the price: 300 coins buy and leave 0, while 299 are one short and stay
    // untouched.
    for (const Case& c : {Case{300, true, 0, 3}, Case{299, false, 299, 0}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins");
        Screens s;
        CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, c.coins);
        s.ui->OnStartButtonPressed();
        engine::Button& button = *s.ui->extraBikes;
        s.world.Step();
        EXPECT_EQ(button.interactable(), c.interactable);
        // With 300 coins this click makes the purchase and the forced call after it must add
        // nothing, so three bikes are expected and not six. With 299 neither call may buy.
        button.Click();         // as a touch would: nothing while it is switched off
        s.ui->BuyExtraBikes();  // forced: the wallet refuses (what is left is below the price)
        EXPECT_EQ(s.Coins(), c.coinsAfter);
        s.world.StepSeconds(0.3f);  // the bikes park 0.2 s after their call
        EXPECT_EQ(s.home->bikesOnTheGate.size(), c.bikes);
        EXPECT_EQ(button.sceneObject().activeSelf(), c.bikes == 0);
    }
}

TEST(UI_ManagerTest, TheBoughtButtonStaysHiddenUntilTheSceneLoadsAgain) {
    Screens s;
    // 900 coins would pay for three purchases, so the button is hidden because the offer was used
    // and not because the wallet is empty. One purchase leaves 900 - 300 = 600, and that balance
    // must survive the reload.
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, 900);
    s.ui->BuyExtraBikes();
    s.world.StepSeconds(1);
    EXPECT_FALSE(s.ui->extraBikes->sceneObject().activeSelf());
    s.ui->AcivateFAdeImageAndRestart();
    // The first load of the scene counts as 1, so 2 means one reload has happened.
    ASSERT_TRUE(s.StepUntil([&] { return s.loads == 2; }));
    EXPECT_TRUE(s.ui->extraBikes->sceneObject().activeSelf());
    EXPECT_EQ(s.Coins(), 600);
}

TEST(UI_ManagerTest, TheTimerShowsTheSecondsAndTheRemainingShareUntilTheRunBegins) {
    Screens s;
    engine::SceneObject& timer = *s.ui->timer;
    struct Case {
        int value, maxValue;
        bool state;
        const char* text;
        float fill;
    };
    // The fill is value / maxValue: 10 / 25 = 0.4 and 7 / 25 = 0.28. The last case hides the timer
    // yet still updates the text and the fill.
    for (const Case& c : {Case{0, 25, true, "0", 0}, Case{25, 25, true, "25", 1}, Case{10, 25, true, "10", 0.4f},
                          Case{7, 25, false, "7", 0.28f}}) {
        SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.maxValue));
        s.ui->UpdateTimer(c.value, c.maxValue, c.state);
        EXPECT_EQ(timer.activeSelf(), c.state);
        EXPECT_EQ(s.ui->timerText->text(), c.text);
        EXPECT_FLOAT_EQ(s.ui->timerFillImage->fillAmount, c.fill);
    }
    // Puts up a known "9" on a visible timer. Once isInGamePlay is set, a call with 7 must hide
    // the timer even though it asks for it to be shown, and must leave the 9 alone.
    s.ui->UpdateTimer(9, 25, true);
    s.level->isInGamePlay = true;
    s.ui->UpdateTimer(7, 25, true);  // the run has begun: only hides
    EXPECT_FALSE(timer.activeSelf());
    EXPECT_EQ(s.ui->timerText->text(), "9");
    // A maximum of 0 is accepted in this state, where the call only has to keep the timer hidden.
    s.ui->UpdateTimer(0, 0, false);
    EXPECT_FALSE(timer.activeSelf());
}

TEST(UI_ManagerTest, TheHudSettersShowHideAndFill) {
    Screens s;
    s.ui->SetPowerSliderState(false);
    // The switch acts on the parent of the fill image, so the whole slider goes and not just its
    // filled part.
    EXPECT_FALSE(s.ui->powerSliderImage->transform().parent()->sceneObject().activeSelf());
    s.ui->SetPowerSliderState(true);
    EXPECT_TRUE(s.ui->powerSliderImage->transform().parent()->sceneObject().activeSelf());
    s.ui->SetPowerSliderValue(0.6f);
    // The bar may take up to a second to get there, but the exact comparison requires it to land
    // on 0.6 and not merely come close.
    ASSERT_TRUE(s.StepUntil([&] { return s.ui->powerSliderImage->fillAmount == 0.6f; }, 1));
    s.ui->SetUIBlockerState(true);
    EXPECT_TRUE(s.Shown(s.ui->uiBlocker));
    s.ui->SetInGameUIState(true);
    s.ui->LevelFinished();
    EXPECT_FALSE(s.Shown(s.ui->inGameHolder));
    s.ui->ShowLossPanel();
    EXPECT_TRUE(s.Shown(s.ui->lossPanel));
    EXPECT_EQ(s.services.publisherKit.Calls(),
              (std::vector<std::string>{"GameFinished(true, 0)", "GameFinished(false, 0)"}));
}

TEST(UI_ManagerTest, TheWinPanelShowsWithTheRewardAndThePrizeStartAndReports) {
    Screens s;
    // No step follows, so the texts are those of the opening moment: the reward as "42" and the
    // prize at its start, 0.3 shown as "30", not yet at the 0.4 it was also given.
    s.ui->ShowWinPanel(42, 0.3f, 0.4f);
    EXPECT_TRUE(s.panel->sceneObject().activeSelf());
    EXPECT_EQ(WinPanel::ins.get(), s.panel);
    EXPECT_EQ(s.panel->defaultWinText->text(), "42");
    EXPECT_EQ(s.panel->percentageText->text(), "30");
    EXPECT_EQ(s.services.publisherKit.Calls(), (std::vector<std::string>{"GameFinished(true, 0)"}));
}

}  // namespace

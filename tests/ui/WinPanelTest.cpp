// The win panel: the needle's zones and swing, the prize bar's count and payout, and the two ways out
// (the plain reward and the next level, or a granted double-coins ad and the same level).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "platform/Math.h"
#include "platform/Time.h"

namespace {

using ui_testing::Screens;

// The panel on screen, once the opening fade is over, with a reward of `reward` coins and its needle held
// at `degrees` (the swing's two ends set alike).
void ShowHeld(Screens& s, int reward, float degrees) {
    s.world.StepSeconds(1);
    s.panel->rotatorRanges = {degrees, degrees};
    s.ui->ShowWinPanel(reward, 0.3f, 0.4f);
    s.world.Step();
}

TEST(WinPanelTest, TheZonesPayFiveThreeOrTwoTimesByTheNeedlesAngleFromTheCentre) {
    struct Case {
        float degrees;
        int multiplier;
    };
    for (const Case& c : {Case{0, 5}, Case{7.49f, 5}, Case{7.5f, 3}, Case{20.9f, 3}, Case{21, 2}, Case{80, 2}})
        EXPECT_EQ(WinPanel::MultiplierAt(c.degrees), c.multiplier) << c.degrees;

    // Read from the needle itself, either side, and past 180 as the other side.
    for (const Case& c : {Case{0, 5}, Case{-5, 5}, Case{7.5f, 3}, Case{-7.5f, 3}, Case{20.9f, 3}, Case{-20.9f, 3},
                          Case{21, 2}, Case{-21, 2}, Case{-80, 2}, Case{350, 3}}) {
        SCOPED_TRACE(c.degrees);
        Screens s;
        ShowHeld(s, 10, c.degrees);
        EXPECT_EQ(s.panel->currentMultiplier, c.multiplier);
        EXPECT_EQ(s.panel->bonusCoinsAmount, 10 * c.multiplier);
        EXPECT_EQ(s.panel->bonusValueText->text(), std::to_string(10 * c.multiplier));
    }
}

TEST(WinPanelTest, TheNeedleSwingsFromEndToEndAndBackInTwiceItsSweepTime) {
    Screens s;
    s.ui->ShowWinPanel(10, 0, 0.1f);
    EXPECT_TRUE(s.panel->activateBar);
    float lowest = 0, highest = 0;
    std::vector<int> multipliers;
    const float start = engine::Time::time();
    float reachedEnd = -1;  // seconds after the panel showed when the needle first stood at +80
    while (engine::Time::time() - start < 1.7f) {
        s.world.Step();
        float z = s.panel->rotaterHolder->eulerAngles().z;
        if (z > 180) z -= 360;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
        if (reachedEnd < 0 && z > 79.99f) reachedEnd = engine::Time::time() - start;
        if (multipliers.empty() || multipliers.back() != s.panel->currentMultiplier)
            multipliers.push_back(s.panel->currentMultiplier);
    }
    EXPECT_NEAR(lowest, -80, 0.01f);
    EXPECT_NEAR(highest, 80, 0.01f);
    EXPECT_NEAR(reachedEnd, 0.8f, 2 * testing_support::TestWorld::kFrame);
    // There and back: 2, 3, 5, 3, 2, then back through the middle again.
    EXPECT_EQ(multipliers, (std::vector<int>{2, 3, 5, 3, 2, 3, 5, 3, 2}));
}

TEST(WinPanelTest, APlainRewardOfTenShowsFiftyWithTheNeedleAtTheCentre) {
    Screens s;
    ShowHeld(s, 10, 0);
    EXPECT_EQ(s.panel->defaultWinText->text(), "10");
    EXPECT_EQ(s.panel->bonusValueText->text(), "50");
}

// The texts the prize label shows from the press on, in order, each once; and whether it paid.
struct PrizeRun {
    std::vector<std::string> texts;
    float countEnded = 0;  // seconds after SetPrizeValue when the label read its final text
};

PrizeRun RunPrize(Screens& s, float previous, float target, const std::string& last) {
    PrizeRun run;
    const float start = engine::Time::time();
    s.ui->ShowWinPanel(10, previous, target);
    run.texts.push_back(s.panel->percentageText->text());
    EXPECT_TRUE(s.StepUntil([&] {
        const std::string& t = s.panel->percentageText->text();
        if (t != run.texts.back()) run.texts.push_back(t);
        return t == last;
    }));
    run.countEnded = engine::Time::time() - start;
    return run;
}

TEST(WinPanelTest, APrizeBarThatReachesFullCountsUpThenGivesWayToThePayoutAndPays) {
    Screens s;
    PrizeRun run = RunPrize(s, 0.9f, 1.0f, "100%");
    EXPECT_EQ(run.texts.front(), "90");  // the bare number at once
    for (size_t i = 1; i < run.texts.size(); ++i) {
        EXPECT_EQ(run.texts[i].back(), '%');
        EXPECT_LE(std::stoi(run.texts[i - 1]), std::stoi(run.texts[i]));
    }
    EXPECT_NEAR(run.countEnded, 1.75f, 0.05f);  // 0.75 s still, then 1 s of counting

    engine::SceneObject* fillContainer = &s.panel->fillImage->transform().parent()->sceneObject();
    ASSERT_TRUE(s.StepUntil([&] { return !fillContainer->activeSelf(); }, 0.1f));
    EXPECT_EQ(s.services.vibrator.Count("Vibrate(100)"), 1);
    std::vector<engine::SceneObject*> payouts;
    for (int i = 0; i < s.panel->transform().childCount(); ++i) {
        engine::SceneObject& child = s.panel->transform().GetChild(i).sceneObject();
        if (child.prefab() == s.panel->coinsBonus->prefab() && &child != s.panel->coinsBonus.get())
            payouts.push_back(&child);
    }
    ASSERT_EQ(payouts.size(), 1u);
    EXPECT_TRUE(payouts[0]->activeSelf());
    const engine::Vec3 fill = s.panel->fillImage->transform().position();
    EXPECT_NE(fill, s.panel->transform().position());  // a place of its own, so the copy must be moved there
    s.world.Step();  // laid out again
    EXPECT_EQ(payouts[0]->transform().position(), fill);
    EXPECT_FALSE(s.panel->coinsBonus->activeSelf());  // the display itself waits for the exit

    EXPECT_EQ(s.Coins(), 0);
    ASSERT_TRUE(s.StepUntil([&] { return s.Coins() > 0; }, 1));
    EXPECT_GE(s.Coins(), WinPanel::kPrizeMin);
    EXPECT_LE(s.Coins(), WinPanel::kPrizeMax);
    EXPECT_EQ(s.Reports("GameFinished(false, 0)"), 0);  // the prize alone does not leave
}

TEST(WinPanelTest, APrizeBarShortOfFullEndsOnItsTargetAndPaysNothing) {
    struct Case {
        float previous, target;
        const char* first;
        const char* last;
    };
    for (const Case& c : {Case{0.3f, 0.4f, "30", "40%"}, Case{0, 0.1f, "0", "10%"}, Case{0.6f, 0.7f, "60", "70%"}}) {
        SCOPED_TRACE(c.last);
        Screens s;
        PrizeRun run = RunPrize(s, c.previous, c.target, c.last);
        EXPECT_EQ(run.texts.front(), c.first);
        EXPECT_TRUE(s.panel->fillImage->transform().parent()->sceneObject().activeSelf());
        s.world.StepSeconds(2);
        EXPECT_EQ(s.panel->percentageText->text(), c.last);
        EXPECT_FLOAT_EQ(s.panel->fillImage->fillAmount, c.target);
        EXPECT_EQ(s.Coins(), 0);
        EXPECT_EQ(s.services.vibrator.Count("Vibrate(100)"), 0);
    }
}

TEST(WinPanelTest, NextLevelPaysThePlainRewardStoresTheNextLevelAndLeavesThroughTheFade) {
    Screens s;
    ShowHeld(s, 10, 0);
    s.panel->OnNextLevelButtonPressed();
    EXPECT_EQ(s.services.vibrator.Calls(), (std::vector<std::string>{"Vibrate(50)"}));
    EXPECT_EQ(s.Coins(), 10);
    EXPECT_EQ(engine::Preferences::GetInt(GameManager::levelSaveID, 0), 2);
    // Leaving: the payout display and the blocker, the offer gone, the coin sound.
    EXPECT_TRUE(s.panel->coinsBonus->activeSelf());
    for (const auto* o : {&s.panel->netLevelButton, &s.panel->doubleCoinsButton, &s.panel->bonusAreaMeter})
        EXPECT_FALSE((*o)->activeSelf());
    EXPECT_TRUE(s.Shown(s.ui->uiBlocker));
    EXPECT_TRUE(s.SoundPlaying("coin"));

    const float pressed = engine::Time::time();
    engine::Image& fade = *s.ui->fadeImage;
    ASSERT_TRUE(s.StepUntil([&] { return fade.sceneObject().activeSelf() && fade.color.a > 0; }));
    EXPECT_NEAR(engine::Time::time() - pressed, 2.25f, 0.05f);
    ASSERT_TRUE(s.StepUntil([&] { return s.loads == 2; }));
    EXPECT_NEAR(engine::Time::time() - pressed, 2.75f, 0.05f);
    EXPECT_EQ(s.game->currentLevel, 2);
    EXPECT_EQ(s.Coins(), 10);
}

// The ad service up with a rewarded ad ready.
void ReadyRewardedAd(Screens& s) {
    s.world.Step();  // the ad manager's start step asks for the service
    s.services.ads.DeliverInitialized();
    s.services.ads.DeliverLoaded(engine::AdFormat::Rewarded, ui_testing::kRewardedUnit);
}

TEST(WinPanelTest, AGrantedDoubleCoinsAdPaysTheMultipliedRewardOfThatFrameAndKeepsTheLevel) {
    Screens s;
    ReadyRewardedAd(s);
    ShowHeld(s, 12, 14);  // in the ×3 zone
    s.panel->OnDoubleCoinsPressed();
    EXPECT_EQ(s.services.ads.Count(std::string("Show(Rewarded, ") + ui_testing::kRewardedUnit + ")"), 1);
    EXPECT_EQ(s.Coins(), 0);  // nothing until the ad pays
    s.services.ads.DeliverRewardReceived(engine::AdFormat::Rewarded, ui_testing::kRewardedUnit);
    EXPECT_EQ(s.Coins(), 36);  // 3 × 12, and not the plain reward besides
    EXPECT_TRUE(s.panel->coinsBonus->activeSelf());
    EXPECT_TRUE(s.Shown(s.ui->uiBlocker));
    ASSERT_TRUE(s.StepUntil([&] { return s.loads == 2; }));
    EXPECT_EQ(engine::Preferences::GetInt(GameManager::levelSaveID, 1), 1);
    EXPECT_EQ(s.game->currentLevel, 1);
    EXPECT_EQ(s.Coins(), 36);
}

TEST(WinPanelTest, DoubleCoinsWithNoAdReadyOnlyBuzzesAndTheOfferStays) {
    Screens s;
    s.world.Step();
    s.services.ads.DeliverInitialized();  // loading, never loaded
    ShowHeld(s, 10, 0);
    s.panel->OnDoubleCoinsPressed();
    s.panel->OnDoubleCoinsPressed();
    EXPECT_EQ(s.world.log.Count("rewarded Ad not ready..."), 2);
    EXPECT_EQ(s.services.vibrator.Calls(), (std::vector<std::string>{"Vibrate(50)", "Vibrate(50)"}));
    EXPECT_EQ(s.services.ads.Count(std::string("Show(Rewarded, ") + ui_testing::kRewardedUnit + ")"), 0);
    s.world.StepSeconds(3);
    EXPECT_EQ(s.Coins(), 0);
    EXPECT_EQ(s.loads, 1);
    EXPECT_TRUE(s.panel->doubleCoinsButton->activeSelf());
    EXPECT_FALSE(s.Shown(s.ui->uiBlocker));
}

}  // namespace

// The screens' effects and hints in the whole game scene: the level steps on the menu, the stick hint of
// the base, the steering tutorial at the start of the run and its dismissing tap, and the payout's coin
// burst that flies from the win panel into its wallet.
#include <gtest/gtest.h>

#include "economy/CurrencyEvent.h"
#include "effects/CoinsCollectSpawner.h"
#include "effects/Spawner.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "scene/SceneFixture.h"
#include "support/services/FakeServices.h"
#include "ui/SwipeHintImage.h"
#include "ui/Tutorial_UI.h"
#include "ui/UIExpand.h"
#include "ui/UILevelProgress.h"

namespace {
using namespace engine;

struct LivelyScreens : testing_support::SceneFixture {
    FakeServices services;
};

int CoinsUnder(const Transform& t) {
    int n = t.sceneObject().GetComponent<Spawner>() ? 1 : 0;
    for (int i = 0; i < t.childCount(); ++i) n += CoinsUnder(t.GetChild(i));
    return n;
}

TEST_F(LivelyScreens, TheMenuLightsTheLevelsStepTheBaseShowsTheStickHintAndTheRunOpensOnTheTutorial) {
    Load(7);
    UILevelProgress* steps = Ui().levelSteps.get();
    ASSERT_NE(steps, nullptr);
    ASSERT_EQ(steps->levelsimages.size(), 5u);
    // Level 7: the second of its round of five, lit once the screens have started.
    ASSERT_TRUE(PlayUntil([&] { return steps->levelsimages[1]->color == Colors::kWhite; }, 1));
    EXPECT_NE(steps->levelsimages[2]->color, Colors::kWhite);

    StartRide();
    SceneObject* tutorial = Ui().moveTutorial.get();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(tutorial->GetComponent<Tutorial_UI>(), nullptr);
    ASSERT_TRUE(PlayUntil([&] { return Shown(tutorial); }, 5));
    auto* group = tutorial->GetComponent<GroupFader>();
    ASSERT_TRUE(PlayUntil([&] { return group->alpha > 0.9f; }, 3));  // faded in over the run

    ASSERT_TRUE(TapOn(tutorial));  // a tap anywhere puts it away
    EXPECT_TRUE(PlayUntil([&] { return !Shown(tutorial); }, 3));
    EXPECT_TRUE(Gang().isPlaying);
}

TEST_F(LivelyScreens, StartSetsTheStickHintGoingInTheBase) {
    Load(2);
    auto* hint = Ui().joyStick->sceneObject().GetComponent<SwipeHintImage>();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(TapOn(FindObject("Start button")));
    float brightest = 0;
    ASSERT_TRUE(PlayUntil([&] {
        brightest = std::max(brightest, hint->targetImgRect->color.a);
        return brightest > 0.7f;
    }, 3));
}

TEST_F(LivelyScreens, TheWinPanelsPayoutBurstsCoinsThatLandInItsWallet) {
    Load(3);
    ASSERT_TRUE(PlayUntil([] { return testing_support::PressStart(); }, 2));
    LevelManager::instance->LevelCompleted(6, 2);
    WinPanel* panel = Ui().winPanel.get();
    // Up, and laid out on the canvas for a frame, before the tap.
    ASSERT_TRUE(PlayUntil([&] { return Shown(panel->netLevelButton.get()); }, 5));
    ASSERT_TRUE(TapOn(panel->netLevelButton.get()));
    ASSERT_TRUE(PlayUntil([&] { return Shown(panel->coinsBonus.get()); }, 2));

    const Ref<CoinsCollectSpawner> burst = CoinsCollectSpawner::instance;
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(burst->pointEnd, nullptr);
    EXPECT_TRUE(Shown(&burst->pointEnd->sceneObject()));  // the win panel's own wallet
    const Ref<Transform> layer = burst->parent;  // a handle: the scene reloads once the payout is over
    const int coins = burst->numberOfCoins;
    int most = 0;
    ASSERT_TRUE(PlayUntil([&] {
        most = std::max(most, layer ? CoinsUnder(*layer) : 0);
        return most == coins;
    }, 2));
    // Coins reach the wallet before the screen fades away.
    ASSERT_TRUE(burst);
    const Vec3 wallet = burst->pointEnd->transform().position();
    ASSERT_TRUE(PlayUntil([&] {
        for (int i = 0; layer && i < layer->childCount(); ++i) {
            const Transform& c = layer->GetChild(i);
            if (c.sceneObject().GetComponent<Spawner>() && glm::distance(c.position(), wallet) < 5) return true;
        }
        return false;
    }, 2.5f));
}

TEST_F(LivelyScreens, AFullPrizeBarBringsThePopupAndTheExtraBikesBreatheOnlyWhileAffordable) {
    Load(4);
    ASSERT_TRUE(PlayUntil([] { return testing_support::PressStart(); }, 2));
    auto* expand = Ui().extraBikes->GetComponent<UIExpand>();
    ASSERT_NE(expand, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return !expand->canExpand; }, 1));  // an empty wallet
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, 300);
    ASSERT_TRUE(PlayUntil([&] { return expand->canExpand; }, 1));

    SceneObject* popup = Ui().prizePopup.get();
    ASSERT_NE(popup, nullptr);
    Ui().ShowWinPanel(20, 0.3f, 0.4f);
    EXPECT_FALSE(PlayUntil([&] { return Shown(popup); }, 3));  // a bar that does not fill: no popup
    Ui().ShowWinPanel(20, 0.9f, 1);
    ASSERT_TRUE(PlayUntil([&] { return Shown(popup); }, 3));
    ASSERT_TRUE(TapOn(popup));  // its close button
    EXPECT_TRUE(PlayUntil([&] { return !Shown(popup); }, 2));
}

}  // namespace

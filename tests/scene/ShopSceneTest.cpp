// The shop in the whole game scene, through its real buttons: coins bought a motor on the main menu's
// shop, it was equipped, and the leader rides it at once and in the next level; the house banner shows
// along the bottom clear of every button on the menu and in the shop.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "ads/HouseAdScreen.h"
#include "app/common/LevelOutcome.h"
#include "economy/CurrencyEvent.h"
#include "economy/CurrencyManager.h"
#include "economy/ShopManager.h"
#include "gang/Charcter_OnBike.h"
#include "home/PlayerHomeController.h"
#include "platform/ui/RectTransform.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

struct ShopSceneTest : SceneFixture {
    SceneObject* Named(const SceneObject* under, const std::string& name) {
        if (!under) return nullptr;
        for (Button* button : under->GetComponentsInChildren<Button>(true))
            if (button->sceneObject().name() == name) return &button->sceneObject();
        return nullptr;
    }
    static void Screen(const SceneObject& o, Vec2& low, Vec2& high) {
        Vec2 centre, size;
        float turn = 0;
        o.GetComponent<RectTransform>()->ScreenPlacement(centre, size, turn);
        low = centre - size * 0.5f;
        high = centre + size * 0.5f;
    }
    // No shown button under `screen` overlaps the shown banner strip.
    void ExpectClearOfTheBanner(const SceneObject* screen) {
        const SceneObject* banner = HouseAdScreen::instance->bannerStrip.get();
        ASSERT_TRUE(Shown(banner));
        Vec2 bl, bh;
        Screen(*banner, bl, bh);
        int checked = 0;
        for (Button* button : screen->GetComponentsInChildren<Button>()) {
            if (!Shown(&button->sceneObject())) continue;
            Vec2 l, h;
            Screen(button->sceneObject(), l, h);
            SCOPED_TRACE(button->sceneObject().name());
            EXPECT_TRUE(h.y <= bl.y || l.y >= bh.y || h.x <= bl.x || l.x >= bh.x);
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
};

TEST_F(ShopSceneTest, AMotorBoughtInTheShopIsTheLeadersBikeNowAndInTheNextLevel) {
    Load(1);
    world.Step();
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, 450);
    ASSERT_EQ(app::LeaderMotorIndex(), 0);
    ASSERT_TRUE(PlayUntil([] { return HouseAdScreen::instance && Shown(HouseAdScreen::instance->bannerStrip.get()); }, 5));
    ExpectClearOfTheBanner(Ui().mainMenuHolder.get());

    ASSERT_TRUE(TapOn(Named(Ui().mainMenuHolder.get(), "Shop button")));
    SceneObject* shop = Ui().shopPanel.get();
    ASSERT_TRUE(PlayUntil([&] { return Shown(shop); }, 2));
    ShopManager& manager = *ShopManager::Instance();
    EXPECT_EQ(manager.itemNameText->text(), "Sport");
    ExpectClearOfTheBanner(shop);
    ASSERT_TRUE(TapOn(Named(shop, "Next")));
    ASSERT_TRUE(PlayUntil([&] { return manager.itemNameText->text() == "Chopper"; }, 2));
    ASSERT_TRUE(TapOn(manager.buyBtn.get() ? &manager.buyBtn->sceneObject() : nullptr));
    ASSERT_TRUE(PlayUntil([&] { return Shown(&manager.selectBtn->sceneObject()); }, 2));
    EXPECT_EQ(CurrencyManager::instance()->Currency().coins, 250);
    ASSERT_TRUE(TapOn(&manager.selectBtn->sceneObject()));
    ASSERT_TRUE(PlayUntil([&] { return app::LeaderMotorIndex() == 1; }, 2));  // rebuilt at once
    ASSERT_TRUE(TapOn(Named(shop, "Close")));
    ASSERT_TRUE(PlayUntil([&] { return !Shown(shop); }, 2));

    // The level played out; its end screen's button loads the next one (or the same again).
    ASSERT_TRUE(PlayUntil([&] { return outcome.has_value(); }, 240, true));
    EXPECT_EQ(outcome->equippedMotor, 1);
    ASSERT_TRUE(ContinueFromEndScreen());
    ASSERT_TRUE(PlayUntil([] { return LevelManager::instance->layoutSummary().level > 0; }, 2));
    EXPECT_EQ(app::LeaderMotorIndex(), 1);
    EXPECT_EQ(Gang().bikes[0]->sceneObject().name(), "Motor Chopper");
}

TEST_F(ShopSceneTest, ARiderBoughtOnTheRidersTabLeadsTheGang) {
    Load(1);
    world.Step();
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, 150);
    ASSERT_TRUE(TapOn(Named(Ui().mainMenuHolder.get(), "Shop button")));
    SceneObject* shop = Ui().shopPanel.get();
    ShopManager& manager = *ShopManager::Instance();
    ASSERT_TRUE(PlayUntil([&] { return Shown(shop); }, 2));
    ASSERT_TRUE(TapOn(Named(shop, "RIDERS tab")));
    ASSERT_TRUE(PlayUntil([&] { return manager.itemNameText->text() == "Rico"; }, 2));
    ASSERT_TRUE(TapOn(Named(shop, "Next")));
    ASSERT_TRUE(PlayUntil([&] { return manager.itemNameText->text() == "Lola"; }, 2));
    ASSERT_TRUE(TapOn(&manager.buyBtn->sceneObject()));
    ASSERT_TRUE(PlayUntil([&] { return Shown(&manager.selectBtn->sceneObject()); }, 2));
    ASSERT_TRUE(TapOn(&manager.selectBtn->sceneObject()));
    auto leader = [] {
        const PlayerHomeController* home = LevelManager::instance->playerHomeController.get();
        return home && home->charcter_OnBike ? home->charcter_OnBike->sceneObject().name() : std::string();
    };
    EXPECT_TRUE(PlayUntil([&] { return leader() == "Rider Lola"; }, 2)) << leader();
    EXPECT_EQ(CurrencyManager::instance()->Currency().coins, 0);
    EXPECT_EQ(manager.GetEquipID(ShopType::Characters), 1);
}

// The autoplay after its fifth level: the shop from the menu, the cheapest thing its coins reach bought
// and equipped (the 150-coin rider, below every motor), then on to the next level.
TEST_F(ShopSceneTest, TheAutoplayBuysTheCheapestAffordableItemAfterEveryFifthLevel) {
    Load(1);
    world.Step();
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, 2000);
    // Five levels, each won as soon as the autoplay has pressed Start (the levels themselves are played by
    // the autoplay's own tests): it takes the win screen's next level each time.
    for (int played = 1; played <= 5; ++played) {
        ASSERT_TRUE(PlayUntil([&] { return UI_Manager::instance && Shown(Ui().mainMenuHolder.get()); }, 20, true));
        ASSERT_TRUE(PlayUntil([&] { return !Shown(Ui().mainMenuHolder.get()); }, 20, true));
        LevelManager::instance->LevelCompleted(6, 2);
        ASSERT_TRUE(PlayUntil([&] { return pilot.levelsPlayed() == played; }, 20, true));
    }
    EXPECT_EQ(pilot.shopVisits(), 0);
    EXPECT_EQ(ShopManager::Instance()->GetEquipID(ShopType::Characters), 0);
    // The coins as the shop opens (the last level's payout is in by then).
    ASSERT_TRUE(PlayUntil([&] { return Shown(Ui().shopPanel.get()); }, 10, true));
    const int64_t before = CurrencyManager::instance()->Currency().coins;
    ASSERT_GE(before, 150);
    ASSERT_TRUE(PlayUntil([&] { return pilot.shopVisits() == 1; }, 60, true));
    EXPECT_EQ(ShopManager::Instance()->GetEquipID(ShopType::Characters), 1);
    EXPECT_EQ(ShopManager::Instance()->GetEquipID(ShopType::Motor), 0);
    EXPECT_EQ(CurrencyManager::instance()->Currency().coins, before - 150);
    // Then the level itself: Start is pressed and the base begins.
    EXPECT_TRUE(PlayUntil([&] { return !Shown(Ui().mainMenuHolder.get()); }, 5, true));
}

}  // namespace

// The shop: the saved ownership state over the designer's, the equip ids, and the screen: the four item
// states, browsing round, buying (never past the coins), equipping, and all of it surviving a restart.
#include <gtest/gtest.h>

#include "economy/CurrencyEvent.h"
#include "economy/CurrencyManager.h"
#include "economy/ShopManager.h"
#include "game/GameManager.h"
#include "platform/Harness.h"
#include "platform/storage/MemoryBackend.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveKit.h"
#include "platform/ui/ShineEffect.h"

namespace {

class ShopManagerTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;

    // A Motor shop of `count` items (item `equipped` equipped by the designer, -1 for none) and a
    // Characters shop of two, on a shop manager that awakes (and loads) after they are set.
    ShopManager& Build(int count, int equipped) {
        motors = std::make_shared<ShopData>();
        for (int i = 0; i < count; ++i)
            motors->items.push_back(ShopItem{.name = "motor" + std::to_string(i), .owned = i == equipped, .equiped = i == equipped});
        characters = std::make_shared<ShopData>();
        characters->items = {ShopItem{.name = "boy", .owned = true, .equiped = true}, ShopItem{.name = "girl"}};
        engine::SceneObject& o = world.Create("shop");
        o.SetActive(false);
        ShopManager& shop = o.AddComponent<ShopManager>();
        shop.shops = {Shop{.shopSaveKey = "Motors", .shopData = motors, .shopType = ShopType::Motor},
                      Shop{.shopSaveKey = "Chars", .shopData = characters, .shopType = ShopType::Characters}};
        o.SetActive(true);
        return shop;
    }

    std::shared_ptr<ShopData> motors, characters;
};

TEST_F(ShopManagerTest, AFreshInstallUsesTheDesignersFlags) {
    ShopManager& shop = Build(3, 1);
    EXPECT_EQ(shop.GetEquipID(ShopType::Motor), 1);
    EXPECT_EQ(shop.GetEquipID(ShopType::Characters), 0);
    EXPECT_TRUE(motors->items[1].owned);
    EXPECT_FALSE(motors->items[2].owned);
}

TEST_F(ShopManagerTest, SavedFlagsReplaceTheDesignersAtLoad) {
    // The player equipped item 12 earlier; the designer's equipped item 0 was un-equipped then.
    engine::SaveKit::Save("0Motorsequip", false);
    engine::SaveKit::Save("12Motorsown", true);
    engine::SaveKit::Save("12Motorsequip", true);
    engine::SaveKit::Save("1Charsequip", true);
    engine::SaveKit::Save("0Charsequip", false);
    ShopManager& shop = Build(14, 0);
    EXPECT_EQ(shop.GetEquipID(ShopType::Motor), 12);
    EXPECT_TRUE(motors->items[12].owned);
    EXPECT_TRUE(motors->items[0].owned);  // no saved "own" flag: the designer's value stays
    EXPECT_EQ(shop.GetEquipID(ShopType::Characters), 1);
    EXPECT_EQ(ShopManager::OwnKey(12, "K"), "12Kown");
    EXPECT_EQ(ShopManager::EquipKey(12, "K"), "12Kequip");
}

TEST_F(ShopManagerTest, NothingEquippedOrNoSuchShopMeansTheFirstItem) {
    ShopManager& shop = Build(3, -1);
    EXPECT_EQ(shop.GetEquipID(ShopType::Motor), 0);
    EXPECT_EQ(shop.GetEquipID(ShopType::Enemy), 0);  // only two shops configured
    EXPECT_EQ(shop.GetEquipID(ShopType(-1)), 0);
}

TEST_F(ShopManagerTest, TheShopIsFoundOrMadeThroughTheSingletonBase) {
    EXPECT_EQ(ShopManager::Instance()->GetEquipID(ShopType::Motor), 0);  // made on the spot, with no shops
    world.Step();
    engine::Engine::Reset();  // a new scene: the made one is gone
    ShopManager& placed = Build(2, 1);
    EXPECT_EQ(ShopManager::Instance(), &placed);
    EXPECT_EQ(ShopManager::Instance()->GetEquipID(ShopType::Motor), 1);
}

// The shop with its screen, on saves kept in `stored` so that a test can restart the app on them. Motors:
// free (owned, equipped), 100, 250, and one locked until level 5; riders: two.
class ShopScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }
    void TearDown() override {
        engine::SaveKit::ResetForTests();
        engine::Preferences::ResetForTests();
    }

    // A launch of the app at `level` on the stored saves, with `coins` in the wallet.
    void Launch(int level = 1, int64_t coins = -1) {
        engine::Engine::Reset();
        engine::SaveKit::UseBackend(std::make_unique<engine::MemoryBackend>(stored));
        engine::Preferences::SetInt(GameManager::levelSaveID, level);
        world.Create("Game").AddComponent<GameManager>();
        CurrencyManager::instance();  // the wallet of this launch, on the same saves
        if (coins >= 0) SetCoins(coins);

        motors = std::make_shared<ShopData>();
        motors->items = {ShopItem{.name = "sport", .itemModel = Model("sport"), .owned = true, .equiped = true},
                         ShopItem{.name = "chopper", .price = 100, .itemModel = Model("chopper")},
                         ShopItem{.name = "dirt", .price = 250, .itemModel = Model("dirt"), .itemModelScale = {2, 2, 2}},
                         ShopItem{.name = "cruiser", .price = 50, .unlockLevel = 5, .owned = true}};
        riders = std::make_shared<ShopData>();
        riders->items = {ShopItem{.name = "rico", .owned = true, .equiped = true}, ShopItem{.name = "lola", .price = 30}};
        engine::SceneObject& o = world.Create("Shop");
        o.SetActive(false);
        shop = &o.AddComponent<ShopManager>();
        shop->shops = {Shop{.shopSaveKey = "M", .shopData = motors, .shopType = ShopType::Motor},
                       Shop{.shopSaveKey = "C", .shopData = riders, .shopType = ShopType::Characters}};
        shop->shops[0].OnEquipGamePlay.push_back([this] { ++motorEquips; });
        for (Shop& tab : shop->shops) tab.tap = &Ui<engine::Button>("Tab");
        shop->modelContainer = &world.Create("Stage").transform();
        engine::SceneObject& screen = world.Create("Screen");
        screen.SetActive(false);
        shop->shopContainer = &screen;
        shop->itemNameText = &Ui<engine::Label>("Name");
        shop->lockedText = &Ui<engine::Label>("Locked");
        shop->previewImage = &Ui<engine::Image>("Preview");
        shop->buyBtn = &Ui<engine::Button>("Buy");
        price = &world.Create("Price", shop->buyBtn->sceneObject()).AddComponent<engine::Label>();
        shine = &world.Create("Shine", shop->buyBtn->sceneObject()).AddComponent<engine::ShineEffect>();
        shop->selectBtn = &Ui<engine::Button>("Select");
        shop->selectedBtn = &Ui<engine::Button>("Selected");
        o.SetActive(true);
        shop->OpenShop();
    }

    template <typename T>
    T& Ui(const std::string& name) { return world.Create(name).AddComponent<T>(); }
    static engine::Prefab Model(const std::string& name) { return engine::Prefab(name, [](engine::SceneObject&) {}); }

    // Which of the four state controls shows.
    std::string State() const {
        std::string shown;
        if (shop->lockedText->sceneObject().activeSelf()) shown += "locked " + shop->lockedText->text();
        if (shop->buyBtn->sceneObject().activeSelf()) shown += "buy " + price->text();
        if (shop->selectBtn->sceneObject().activeSelf()) shown += "select";
        if (shop->selectedBtn->sceneObject().activeSelf()) shown += "selected";
        return shown;
    }
    void Show(int item) {
        while (shop->FindItem(shop->currentShopItem) != item) shop->LoadNextItem(false);
    }
    int64_t Coins() const { return CurrencyManager::instance()->Currency().coins; }
    // The kept balances move only by Add and Sub.
    void SetCoins(int64_t coins) {
        CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Sub, Coins());
        CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, coins);
    }

    testing_support::TestWorld world;
    std::shared_ptr<engine::MemoryBackend::Contents> stored = std::make_shared<engine::MemoryBackend::Contents>();
    std::shared_ptr<ShopData> motors, riders;
    ShopManager* shop = nullptr;
    engine::Label* price = nullptr;
    engine::ShineEffect* shine = nullptr;
    int motorEquips = 0;
};

TEST_F(ShopScreenTest, EachItemShowsExactlyOneStateAndTheArrowsWrapRound) {
    Launch(1, 120);
    EXPECT_TRUE(shop->shopContainer->activeSelf());
    EXPECT_FALSE(shop->shops[0].tap->interactable());
    EXPECT_TRUE(shop->shops[1].tap->interactable());
    EXPECT_EQ(State(), "selected");
    EXPECT_EQ(shop->itemNameText->text(), "sport");
    shop->LoadNextItem(true);  // back from the first: the last, locked although owned
    EXPECT_EQ(State(), "locked Level 5");
    EXPECT_EQ(shop->previewImage->color, shop->lockedTint);
    shop->LoadNextItem(false);  // forward from the last: the first
    EXPECT_EQ(shop->itemNameText->text(), "sport");
    EXPECT_EQ(shop->previewImage->color, shop->previewTint);

    shop->LoadNextItem(false);
    EXPECT_EQ(State(), "buy 100");
    EXPECT_TRUE(shop->buyBtn->interactable());
    EXPECT_TRUE(shine->play);
    shop->LoadNextItem(false);
    EXPECT_EQ(State(), "buy 250");  // 120 coins: shown, but neither pressable nor shining
    EXPECT_FALSE(shop->buyBtn->interactable());
    EXPECT_FALSE(shine->play);
    // One preview at a time, at the item's own scale.
    world.Step();
    ASSERT_EQ(shop->modelContainer->childCount(), 1);
    EXPECT_EQ(shop->modelContainer->GetChild(0).sceneObject().name(), "dirt");
    EXPECT_EQ(shop->modelContainer->GetChild(0).localScale(), engine::Vec3(2));

    Launch(5);
    Show(3);
    EXPECT_EQ(State(), "select");  // unlocked at level 5
}

TEST_F(ShopScreenTest, BuyingNeverGoesPastTheCoinsAndTheExactPriceLeavesNothing) {
    Launch(1, 99);
    Show(1);
    shop->Buy();  // one coin short: nothing changes, nothing is saved
    EXPECT_EQ(Coins(), 99);
    EXPECT_FALSE(motors->items[1].owned);
    EXPECT_EQ(State(), "buy 100");
    EXPECT_FALSE(engine::SaveKit::LoadBool("1Mown", false) || engine::SaveKit::LoadBool("0Mequip", false));

    SetCoins(100);
    shop->Buy();
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(motors->items[1].owned);
    EXPECT_EQ(State(), "select");
    EXPECT_TRUE(engine::SaveKit::LoadBool("1Mown", false));
    EXPECT_EQ(shop->GetEquipID(ShopType::Motor), 0);  // bought, not yet equipped
}

TEST_F(ShopScreenTest, EquippingLeavesOneEquippedItemThatARestartKeeps) {
    Launch(1, 500);
    Show(2);
    shop->Buy();
    shop->Equip();
    EXPECT_EQ(State(), "selected");
    EXPECT_EQ(motorEquips, 1);
    EXPECT_EQ(shop->GetEquipID(ShopType::Motor), 2);
    int equipped = 0;
    for (const ShopItem& item : motors->items) equipped += item.equiped;
    EXPECT_EQ(equipped, 1);
    shop->SetShop(1);
    EXPECT_EQ(shop->itemNameText->text(), "rico");

    Launch(1);  // the app starts again on the same saves
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(shop->GetEquipID(ShopType::Motor), 2);
    EXPECT_TRUE(motors->items[2].owned);
    EXPECT_FALSE(motors->items[0].equiped);
    EXPECT_EQ(shop->GetEquipID(ShopType::Characters), 0);
    Show(0);
    EXPECT_EQ(State(), "select");
}

TEST_F(ShopScreenTest, ADamagedSaveFileFallsBackToTheDesignersStateAndSavesAfresh) {
    Launch(1, 500);
    Show(1);
    shop->Buy();
    shop->Equip();
    stored->text = "{\"0Mown\": tru";  // cut off mid-write
    Launch(1, 500);
    EXPECT_EQ(shop->GetEquipID(ShopType::Motor), 0);
    EXPECT_FALSE(motors->items[1].owned);
    Show(1);
    shop->Buy();
    Launch(1);
    EXPECT_TRUE(motors->items[1].owned);
    EXPECT_EQ(Coins(), 400);
}

TEST_F(ShopScreenTest, IdenticalRecordsChangeTheFirstOfThemAndGiftsNeedNoCoins) {
    Launch(1, 300);
    motors->items[2] = motors->items[1];
    shop->currentShopItem = motors->items[2];  // on display: the second of the twins
    EXPECT_EQ(shop->FindItem(shop->currentShopItem), 1);
    shop->Buy();
    EXPECT_TRUE(motors->items[1].owned);
    EXPECT_FALSE(motors->items[2].owned);

    EXPECT_TRUE(shop->HaveItemToUnlock());
    shop->UnlockShopGift(ShopType::Characters, 1);
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(shop->GetEquipID(ShopType::Characters), 1);
    EXPECT_TRUE(engine::SaveKit::LoadBool("1Cequip", false));
}

}  // namespace

// What the level needs of the shop: the saved ownership state over the designer's, and the equip ids.
#include <gtest/gtest.h>

#include "economy/ShopManager.h"
#include "platform/Harness.h"
#include "platform/storage/SaveKit.h"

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

}  // namespace

#pragma once
// The item shop: per item, whether the player owns it and whether it is the one equipped. The equipped
// item of each shop is what the rest of the game builds (the leader's bike and the waiting bikes from the
// Motor shop, the riders from the Characters shop). Ownership lives in the save kit, one boolean per flag:
// "<position><shopSaveKey>own" and "<position><shopSaveKey>equip".
//
// This file holds the shop's data and what the level needs of it (the saved state, the equip ids); the
// shop screen comes with the shop's own work.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/MSingleton.h"
#include "platform/Math.h"
#include "platform/Prefab.h"
#include "platform/ui/Button.h"

// Also the index of that shop in ShopManager::shops.
enum class ShopType : int32_t { Motor = 0, Characters = 1, Enemy = 2 };

struct ShopItem {
    std::string name{};
    int64_t price = 0;        // coins
    int32_t unlockLevel = 0;  // locked while the current level is below it
    engine::Prefab itemModel{};  // the preview model
    engine::Vec3 itemModelScale{0, 0, 0};  // local scale of the preview; an x of 0 keeps the template's
    bool owned = false;
    bool equiped = false;

    bool operator==(const ShopItem&) const = default;
};

// Designer data: the items of one shop. Its flags are a fresh install's state until the saved state is loaded.
struct ShopData {
    std::vector<ShopItem> items{};
};

struct Shop {
    std::string shopSaveKey{};             // the shop's part of every save key
    std::shared_ptr<ShopData> shopData{};  // shared: a copy of the record still reaches the same items
    engine::Ref<engine::Button> tap{};     // the shop's tab on the shop screen
    ShopType shopType = ShopType::Motor;
    std::vector<std::function<void()>> OnEquipGamePlay{};  // raised after an item of this shop is equipped
};

class ShopManager : public MSingleton<ShopManager> {
public:
    std::vector<Shop> shops;  // scene-set, in ShopType order

    // Registers as the remembered instance, then loads every item's flags from the save kit (absent keys
    // keep the designer's values).
    void Awake() override;

    // Position of the first equipped item of that shop; 0 when none is equipped (or the shop is missing),
    // so the first item is used.
    int GetEquipID(ShopType shopType) const;

    // The save kit keys of item `position` of a shop with key `shopSaveKey`.
    static std::string OwnKey(int position, const std::string& shopSaveKey);
    static std::string EquipKey(int position, const std::string& shopSaveKey);

private:
    void Load();
};

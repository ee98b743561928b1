#pragma once
// The item shop: per item, whether the player owns it and whether it is the one equipped. The equipped
// item of each shop is what the rest of the game builds (the leader's bike and the waiting bikes from the
// Motor shop, the riders from the Characters shop). Ownership lives in the save kit, one boolean per flag:
// "<position><shopSaveKey>own" and "<position><shopSaveKey>equip".
//
// The shop screen shows one item at a time (its model on the preview stage, its name) in one of four
// states: locked until a level, buyable (the price on the buy button, which shines when the coins reach
// it), owned (select) and equipped (selected). Every purchase or equip is saved at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/MSingleton.h"
#include "platform/Math.h"
#include "platform/Prefab.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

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
    static constexpr float kCloseFadeSeconds = 0.25f;  // real time

    std::vector<Shop> shops;  // scene-set, in ShopType order
    // The screen, all scene-set (any may be empty in a scene without a shop screen).
    engine::Ref<engine::Transform> modelContainer;      // parent of the preview model
    engine::Ref<engine::SceneObject> shopContainer;     // the shop screen; a GroupFader on it fades the close
    engine::Ref<engine::Label> itemNameText, lockedText;
    engine::Ref<engine::Button> buyBtn, selectBtn, selectedBtn;  // the buy button holds its price label and shine
    engine::Ref<engine::Image> previewImage;            // over the preview: clear normally, dark when locked
    engine::Color previewTint{1, 1, 1, 0};              // previewImage's colour when the item is not locked
    engine::Color lockedTint{0, 0, 0, 0.85f};           // ... and when it is

    Shop currentShop;          // copy of the open shop's record
    ShopItem currentShopItem;  // copy of the item on display
    bool isOpen = false;

    // Registers as the remembered instance, then loads every item's flags from the save kit (absent keys
    // keep the designer's values).
    void Awake() override;

    // Position of the first equipped item of that shop; 0 when none is equipped (or the shop is missing),
    // so the first item is used.
    int GetEquipID(ShopType shopType) const;

    // The save kit keys of item `position` of a shop with key `shopSaveKey`.
    static std::string OwnKey(int position, const std::string& shopSaveKey);
    static std::string EquipKey(int position, const std::string& shopSaveKey);

    // Grants item giftIndex of that shop and equips it, without payment; the screen is not refreshed.
    void UnlockShopGift(ShopType shopType, int giftIndex);
    // Some shop holds an item that is not owned and is no longer locked at the current level.
    bool HaveItemToUnlock() const;

    // The screen's controls.
    void OpenShop();   // shows the screen on the first shop's first item
    void CloseShop();  // fades the screen out, then hides it
    void SetShop(int id);
    void LoadNextItem(bool opposite);  // next item, or the previous one when opposite; wraps round
    void Buy();    // nothing when the coins fall short; else pays, owns and saves
    void Equip();  // the item on display becomes the one equipped in its shop; raises OnEquipGamePlay

    // Position of the first item equal to `item` in the open shop; -1 when none is.
    int FindItem(const ShopItem& item) const;
    bool IsLocked(const ShopItem& item) const;

private:
    void Load();
    void Save() const;
    void ShowCurrentItem();
    void ClearPreview();
    std::vector<ShopItem>* OpenItems() const;
    engine::Routine FadeOut();

    engine::RoutineHandle closing_;
};

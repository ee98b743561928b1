#include "economy/ShopManager.h"

#include "platform/storage/SaveKit.h"

void ShopManager::Awake() {
    MSingleton<ShopManager>::Awake();
    Load();
}

std::string ShopManager::OwnKey(int position, const std::string& shopSaveKey) {
    return std::to_string(position) + shopSaveKey + "own";
}

std::string ShopManager::EquipKey(int position, const std::string& shopSaveKey) {
    return std::to_string(position) + shopSaveKey + "equip";
}

void ShopManager::Load() {
    for (Shop& shop : shops) {
        if (!shop.shopData) continue;
        std::vector<ShopItem>& items = shop.shopData->items;
        for (size_t i = 0; i < items.size(); ++i) {
            ShopItem& item = items[i];
            item.owned = engine::SaveKit::LoadBool(OwnKey(int(i), shop.shopSaveKey), item.owned);
            item.equiped = engine::SaveKit::LoadBool(EquipKey(int(i), shop.shopSaveKey), item.equiped);
        }
    }
}

int ShopManager::GetEquipID(ShopType shopType) const {
    const size_t index = size_t(shopType);
    if (index >= shops.size() || !shops[index].shopData) return 0;
    const std::vector<ShopItem>& items = shops[index].shopData->items;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].equiped) return int(i);
    return 0;
}

// The shops: motors, the player's riders and the rival riders, the first item of each free, owned and
// equipped. Prices climb with the item; the dearer motors and riders stay locked for the first levels.
// Equipping a motor or a rider rebuilds the gang's bikes at once, so the menu already shows the new one.
#include <memory>
#include <string>

#include "economy/ShopManager.h"
#include "game/LevelManager.h"
#include "platform/Engine.h"
#include "scene/art/RiderArt.h"
#include "scene/game/SceneParts.h"

namespace scene::game {
using namespace engine;

namespace {

struct Offer {
    int64_t price;
    int32_t unlockLevel;
};
constexpr Offer kMotorOffers[art::kMotorStyleCount] = {{0, 0}, {200, 0}, {450, 3}, {800, 5}, {1300, 8}};
constexpr Offer kRiderOffers[art::kPlayerAvatarCount] = {{0, 0}, {150, 0}, {350, 2}, {700, 4}};
constexpr Offer kEnemyOffers[art::kEnemyAvatarCount] = {{0, 0}, {500, 0}, {1000, 0}};

void RebuildGangBikes() {
    if (LevelManager* level = LevelManager::instance.get()) level->ChangeBikeModel();
}

Shop MakeShop(ShopType type, const char* key, const Offer* offers, int count) {
    Shop shop;
    shop.shopSaveKey = key;
    shop.shopType = type;
    shop.shopData = std::make_shared<ShopData>();
    for (int i = 0; i < count; ++i) {
        ShopItem item;
        item.name = type == ShopType::Motor        ? std::string(art::MotorStyleName(kMotorStyles[i]))
                    : type == ShopType::Characters ? art::PlayerAvatar(i).name
                                                   : art::EnemyAvatar(i).name;
        item.price = offers[i].price;
        item.unlockLevel = offers[i].unlockLevel;
        item.owned = i == 0;
        item.equiped = i == 0;
        shop.shopData->items.push_back(item);
    }
    if (type != ShopType::Enemy) shop.OnEquipGamePlay.push_back(RebuildGangBikes);
    return shop;
}

}  // namespace

void BuildShop() {
    auto& shop = CreateObject("ShopManager").AddComponent<ShopManager>();
    shop.shops.push_back(MakeShop(ShopType::Motor, "motorShop", kMotorOffers, art::kMotorStyleCount));
    shop.shops.push_back(MakeShop(ShopType::Characters, "charShop", kRiderOffers, art::kPlayerAvatarCount));
    shop.shops.push_back(MakeShop(ShopType::Enemy, "enemyShop", kEnemyOffers, art::kEnemyAvatarCount));
}

}  // namespace scene::game

// The shops: motors, the player's riders and the rival riders, the first item of each free, owned and
// equipped, the others 500 coins apart.
#include <memory>
#include <string>

#include "economy/ShopManager.h"
#include "platform/Engine.h"
#include "scene/art/RiderArt.h"
#include "scene/game/SceneParts.h"

namespace scene::game {
using namespace engine;

void BuildShop() {
    auto& shop = CreateObject("ShopManager").AddComponent<ShopManager>();
    const char* keys[] = {"motorShop", "charShop", "enemyShop"};
    for (int s = 0; s < 3; ++s) {
        Shop entry;
        entry.shopSaveKey = keys[s];
        entry.shopType = ShopType(s);
        entry.shopData = std::make_shared<ShopData>();
        int items = s == 0 ? art::kMotorStyleCount : s == 1 ? art::kPlayerAvatarCount : art::kEnemyAvatarCount;
        for (int i = 0; i < items; ++i) {
            ShopItem item;
            item.name = s == 0 ? art::MotorStyleName(kMotorStyles[i]) : "Rider " + std::to_string(i + 1);
            item.price = i == 0 ? 0 : 500 * i;
            item.owned = i == 0;
            item.equiped = i == 0;
            entry.shopData->items.push_back(item);
        }
        shop.shops.push_back(entry);
    }
}

}  // namespace scene::game

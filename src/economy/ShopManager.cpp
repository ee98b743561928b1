/*
 * Keeps the owned and equipped flags of the shops' items in step with the save kit and drives the
 * shop screen from them. Awake loads the saved flags over the designer data. SetShop and
 * LoadNextItem pick an item, and ShowCurrentItem redraws the screen for it. The screen works on
 * copies, currentShop and currentShopItem, so Buy and Equip change a flag both in the copy and in
 * the stored item, then redraw and save.
 */
#include "economy/ShopManager.h"

#include "economy/CurrencyEvent.h"
#include "economy/CurrencyManager.h"
#include "game/GameManager.h"
#include "platform/Time.h"
#include "platform/storage/SaveKit.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/ShineEffect.h"

namespace {

// Without a GameManager the level counts as 1, so items with an unlockLevel of 0 or 1 are open and
// those from 2 up are locked.
int CurrentLevel() {
    GameManager* game = GameManager::instance.get();
    return game ? game->currentLevel : 1;
}

void SetShown(engine::Component* c, bool shown) {
    if (c && c->sceneObject().activeSelf() != shown) c->sceneObject().SetActive(shown);
}

// Listeners are scene-set and may change the list they sit in: raise a copy.
void Raise(const std::vector<std::function<void()>>& event) {
    const std::vector<std::function<void()>> listeners = event;
    for (const std::function<void()>& listener : listeners)
        if (listener) listener();
}

}  // namespace

void ShopManager::Awake() {
    MSingleton<ShopManager>::Awake();
    Load();
}

// The position is part of the key: item 2 of a shop with key "abc" is stored under "2abcown".
// Reordering a shop's items therefore hands the saved flags to different items.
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

// Writes the flags of all items, not just the one that changed, because equipping one item also
// clears the flag on the others.
void ShopManager::Save() const {
    for (const Shop& shop : shops) {
        if (!shop.shopData) continue;
        const std::vector<ShopItem>& items = shop.shopData->items;
        for (size_t i = 0; i < items.size(); ++i) {
            engine::SaveKit::Save(OwnKey(int(i), shop.shopSaveKey), items[i].owned);
            engine::SaveKit::Save(EquipKey(int(i), shop.shopSaveKey), items[i].equiped);
        }
    }
}

int ShopManager::GetEquipID(ShopType shopType) const {
    // The cast turns a negative value into a huge one, so the single size comparison rejects both
    // ends of the range.
    const size_t index = size_t(shopType);
    if (index >= shops.size() || !shops[index].shopData) return 0;
    const std::vector<ShopItem>& items = shops[index].shopData->items;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].equiped) return int(i);
    return 0;
}

void ShopManager::UnlockShopGift(ShopType shopType, int giftIndex) {
    const size_t index = size_t(shopType);
    if (index >= shops.size() || !shops[index].shopData) return;
    std::vector<ShopItem>& items = shops[index].shopData->items;
    // A bad index leaves here, before the loop below clears the equipped flags, so the shop keeps
    // what it had equipped.
    if (giftIndex < 0 || giftIndex >= int(items.size())) return;
    items[size_t(giftIndex)].owned = true;
    for (ShopItem& item : items) item.equiped = false;
    items[size_t(giftIndex)].equiped = true;
    // Raised once the flags are final, so a listener that calls GetEquipID already gets giftIndex.
    Raise(shops[index].OnEquipGamePlay);
    Save();
}

// Price plays no part: an item counts even when the coins fall short. One with unlockLevel 5
// starts to count at level 5.
bool ShopManager::HaveItemToUnlock() const {
    const int level = CurrentLevel();
    for (const Shop& shop : shops)
        if (shop.shopData)
            for (const ShopItem& item : shop.shopData->items)
                if (!item.owned && item.unlockLevel <= level) return true;
    return false;
}

bool ShopManager::IsLocked(const ShopItem& item) const { return CurrentLevel() < item.unlockLevel; }

// Points into the shared shopData, so a write through it also reaches the record in shops. Null
// until SetShop has accepted a shop.
std::vector<ShopItem>* ShopManager::OpenItems() const { return currentShop.shopData.get() ? &currentShop.shopData->items : nullptr; }

// Equality covers every field, the two flags included, so a copy is found only while its flags
// match the stored item's. Of two identical items the first is returned.
int ShopManager::FindItem(const ShopItem& item) const {
    const std::vector<ShopItem>* items = OpenItems();
    if (!items) return -1;
    for (size_t i = 0; i < items->size(); ++i)
        if ((*items)[i] == item) return int(i);
    return -1;
}

void ShopManager::OpenShop() {
    // A fade still running would go on to hide the screen that is being opened. The alpha is put
    // back to 1 below because an earlier fade leaves it run down.
    StopRoutine(closing_);
    isOpen = true;
    if (engine::SceneObject* screen = shopContainer.get()) {
        if (auto* fader = screen->GetComponent<engine::GroupFader>()) fader->SetAlpha(1);
        screen->SetActive(true);
    }
    SetShop(0);
}

void ShopManager::CloseShop() {
    isOpen = false;
    // A second press while closing_ still holds a fade does not start another one.
    if (!closing_) closing_ = StartRoutine(FadeOut());
}

engine::Routine ShopManager::FadeOut() {
    // The screen's own fader, if it has one, runs down on real time; then the screen hides.
    for (float t = 0; t < kCloseFadeSeconds;) {
        // The screen is looked up again after each wait, since it may be gone by then. At 0.125 s
        // of the 0.25 s the alpha is 0.5.
        co_await engine::NextFrame{};
        t += engine::Time::unscaledDeltaTime();
        if (engine::SceneObject* screen = shopContainer.get())
            if (auto* fader = screen->GetComponent<engine::GroupFader>()) fader->SetAlpha(1 - t / kCloseFadeSeconds);
    }
    if (engine::SceneObject* screen = shopContainer.get()) screen->SetActive(false);
    ClearPreview();
}

// Every child goes, not only the first: a destroy waits for the end of the frame, so two item changes in one
// frame would otherwise leave two models on the stage.
void ShopManager::ClearPreview() {
    if (engine::Transform* models = modelContainer.get())
        for (int i = models->childCount(); i-- > 0;) engine::Destroy(models->GetChild(i).sceneObject());
}

void ShopManager::SetShop(int id) {
    // A rejected id leaves the shop on display as it was. An empty shop is rejected too, because
    // front() below needs at least one item.
    if (id < 0 || id >= int(shops.size()) || !shops[size_t(id)].shopData ||
        shops[size_t(id)].shopData->items.empty())
        return;
    currentShop = shops[size_t(id)];
    currentShopItem = currentShop.shopData->items.front();
    for (Shop& shop : shops)
        if (engine::Button* tap = shop.tap.get()) tap->SetInteractable(true);
    // Comes after the loop that enables every tab, so just the open shop's tab ends up disabled.
    if (engine::Button* tap = currentShop.tap.get()) tap->SetInteractable(false);
    ShowCurrentItem();
}

// Hides every state's controls first, then each path below shows its own. The level check precedes
// ownership, so an owned item above the current level still shows as locked.
void ShopManager::ShowCurrentItem() {
    ClearPreview();
    SetShown(buyBtn.get(), false);
    SetShown(selectBtn.get(), false);
    SetShown(selectedBtn.get(), false);
    SetShown(lockedText.get(), false);
    if (engine::Image* image = previewImage.get()) image->color = previewTint;

    const ShopItem& item = currentShopItem;
    if (engine::Transform* models = modelContainer.get(); models && item.itemModel) {
        engine::SceneObject* model = engine::Instantiate(item.itemModel, models);
        if (model && item.itemModelScale.x != 0) model->transform().SetLocalScale(item.itemModelScale);
    }
    if (engine::Label* name = itemNameText.get()) name->SetText(item.name);

    if (IsLocked(item)) {
        if (engine::Image* image = previewImage.get()) image->color = lockedTint;
        if (engine::Label* locked = lockedText.get()) {
            locked->SetText("Level " + std::to_string(item.unlockLevel));
            SetShown(locked, true);
        }
        return;
    }
    if (!item.owned) {
        const bool affordable = CurrencyManager::instance()->CanPurchase(CurrencyType::Coins, item.price);
        if (engine::Button* buy = buyBtn.get()) {
            buy->SetInteractable(affordable);
            if (auto* shine = buy->sceneObject().GetComponentInChildren<engine::ShineEffect>(true)) shine->play = affordable;
            if (auto* price = buy->sceneObject().GetComponentInChildren<engine::Label>(true))
                price->SetText(std::to_string(item.price));
            SetShown(buy, true);
        }
        return;
    }
    SetShown(item.equiped ? selectedBtn.get() : selectBtn.get(), true);
}

void ShopManager::LoadNextItem(bool opposite) {
    const std::vector<ShopItem>* items = OpenItems();
    if (!items || items->empty()) return;
    const int count = int(items->size());
    const int p = FindItem(currentShopItem);
    // With three items, 2 steps on to 0 and, when opposite, 0 steps back to 2. An item that is not
    // found (-1) leads to the first item, or to the last when opposite.
    const int next = opposite ? (p < 1 ? count - 1 : p - 1) : (p + 1 >= count ? 0 : p + 1);
    currentShopItem = (*items)[size_t(next)];
    ShowCurrentItem();
}

void ShopManager::Buy() {
    if (!CurrencyManager::instance()->CanPurchase(CurrencyType::Coins, currentShopItem.price)) return;
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Sub, currentShopItem.price);
    // Looked up before the copy's owned flag changes, as the copy would no longer equal its stored
    // item afterwards.
    const int p = FindItem(currentShopItem);
    currentShopItem.owned = true;
    if (p >= 0) (*OpenItems())[size_t(p)].owned = true;
    ShowCurrentItem();
    Save();
}

void ShopManager::Equip() {
    std::vector<ShopItem>* items = OpenItems();
    if (!items) return;
    // Found before the flags are cleared: the copy on display still equals its stored record.
    const int p = FindItem(currentShopItem);
    for (ShopItem& item : *items) item.equiped = false;
    currentShopItem.equiped = true;
    if (p >= 0) (*items)[size_t(p)].equiped = true;
    const size_t index = size_t(currentShop.shopType);
    // Raised from the record in shops, not from currentShop, whose listener list is a copy taken
    // when the shop was opened.
    if (index < shops.size()) Raise(shops[index].OnEquipGamePlay);
    ShowCurrentItem();
    Save();
}

/*
 * Runs the bike showroom, where arrows browse a list and the bike on view can be bought, selected
 * or recoloured. selectedCArIndex is the bike on view and selectedCarSaveIndex the one in use;
 * they part while browsing and meet again on buying or selecting. Enabling the object reads the
 * stored choice and calls ShowBike, which sets the buttons and rebuilds the bike on the stage. A
 * browse step blackens the old dot, moves the index and calls ShowBike again. Ownership and choice
 * are kept in Preferences, while coins leave through a currency event.
 */
#include "economy/OldShopManager.h"

#include "audio/Vibration.h"
#include "economy/CurrencyEvent.h"
#include "economy/CurrencyManager.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "platform/Time.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/GroupFader.h"

namespace {

using engine::Preferences;

// The key holds the bike's place in the list, so reordering the list would hand stored ownership
// to other bikes.
std::string OwnKey(int index) { return OldShopManager::carSaveIndexCode + std::to_string(index); }

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

ColorClass CurrentColour() {
    LevelManager* level = LevelManager::instance.get();
    // Without a level manager the showroom still opens, with a default ColorClass.
    return level ? level->GetSelectedClass() : ColorClass{};
}

}  // namespace

void OldShopManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(sceneObject());
        return;
    }
    instance = this;
    // Marks the first bike as owned at every start, so the fallback selection in OnEnable is a
    // bike the player has.
    Preferences::SetInt(OwnKey(0), 1);
    Preferences::Save();
}

void OldShopManager::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the live shop.
    if (instance.get() == this) instance = nullptr;
}

int OldShopManager::Count() const { return carsVarientData ? int(carsVarientData->carPrefabDatas.size()) : 0; }

bool OldShopManager::IsOwned(int index) { return Preferences::GetInt(OwnKey(index), 0) != 0; }

void OldShopManager::OnEnable() {
    if (instance.get() != this) return;
    // The dots are made at the first opening and kept for later ones.
    if (!pointMade) {
        if (engine::Transform* holder = pointsHolder.get())
            for (int i = 0; i < Count(); ++i) {
                engine::SceneObject* dot = engine::Instantiate(pointPrefab, holder);
                // A dot that could not be made still adds an empty entry, so that entry i keeps
                // belonging to bike i.
                pointsImages.emplace_back(dot ? dot->GetComponentInChildren<engine::Image>(true) : nullptr);
            }
        pointMade = true;
    }
    // A stored selection outside the list (a shorter list since) falls back to the first bike.
    selectedCarSaveIndex = Preferences::GetInt(selectedCarCode, 0);
    if (selectedCarSaveIndex < 0 || selectedCarSaveIndex >= Count()) selectedCarSaveIndex = 0;
    selectedCArIndex = selectedCarSaveIndex;
    // The close left the fade at 0: the showroom comes back fully shown.
    if (auto* fader = GetComponent<engine::GroupFader>()) fader->SetAlpha(1);
    // Close switched the stage off; it is switched on again before ShowBike puts a bike on it.
    if (ShopWorlHolder* stage = worldObjectsHolder.get()) stage->sceneObject().SetActive(true);
    // ShowBike only whitens its own dot, so the one left white by the last visit has to be
    // blackened here.
    for (int i = 0; i < Count(); ++i) Dot(i, engine::Colors::kBlack);
    colorClass = CurrentColour();
    if (engine::Image* image = colorImage.get()) image->color = colorClass.color;
    ShowBike();
}

void OldShopManager::Dot(int index, engine::Color colour) {
    if (index >= 0 && index < int(pointsImages.size()))
        if (engine::Image* image = pointsImages[size_t(index)].get()) image->color = colour;
}

void OldShopManager::ShowBike() {
    // With an empty list the index is 0, which would already be past the end.
    if (Count() == 0) return;
    const int index = selectedCArIndex;
    const CarPrefabData& car = carsVarientData->carPrefabDatas[size_t(index)];
    Dot(index, engine::Colors::kWhite);
    const bool selected = index == selectedCarSaveIndex;
    // Three cases follow: not owned shows the buy button and price, owned but not in use shows the
    // select button, and in use shows the selected text.
    SetShown(selectImage, selected);
    if (IsOwned(index)) {
        SetShown(buyButton, false);
        SetShown(selectButton, !selected);
        SetShown(selectedText, selected);
    } else {
        SetShown(buyButton, true);
        SetShown(selectButton, false);
        SetShown(selectedText, false);
        if (engine::Label* price = carPriceText.get()) price->SetText(std::to_string(car.price));
    }
    if (engine::SceneObject* old = activeCar.get()) engine::Destroy(*old);
    // Cleared at once, so that if no new bike can be made, a colour change does not reach for the
    // old one.
    activeCar = nullptr;
    ShopWorlHolder* stage = worldObjectsHolder.get();
    if (stage && stage->instantiatePoint && car.storePrefab) {
        if (engine::SceneObject* shown = engine::Instantiate(car.storePrefab, stage->instantiatePoint.get())) {
            shown->transform().SetLocalScale(engine::Vec3(kShownScale));
            if (Bike* bike = shown->GetComponent<Bike>()) {
                bike->StopEffects();
                bike->SetColor(colorClass.mat);
            }
            activeCar = shown;
        }
    }
    if (engine::Label* name = carNameText.get()) name->SetText(car.carName);
}

void OldShopManager::OnLeftArrowPressed() {
    if (Count() == 0) return;
    Vibration::Vibrate(25);
    Dot(selectedCArIndex, engine::Colors::kBlack);
    // Wraps at the start: with 4 bikes, left from 0 goes to 3.
    selectedCArIndex = selectedCArIndex <= 0 ? Count() - 1 : selectedCArIndex - 1;
    ShowBike();
}

void OldShopManager::OnRightArrowPressed() {
    if (Count() == 0) return;
    Vibration::Vibrate(25);
    Dot(selectedCArIndex, engine::Colors::kBlack);
    // Wraps at the end: with 4 bikes, right from 3 gives 4 % 4, which is 0.
    selectedCArIndex = (selectedCArIndex + 1) % Count();
    ShowBike();
}

void OldShopManager::OnBuyButtonPressed() {
    if (Count() == 0) return;
    Vibration::Vibrate(35);
    const int64_t price = carsVarientData->carPrefabDatas[size_t(selectedCArIndex)].price;
    // Checked before paying because the wallet's Sub stops at 0: with 50 coins and a price of 80,
    // the payment alone would take the 50 and the bike would still be handed over.
    if (!CurrencyManager::instance()->CanPurchase(CurrencyType::Coins, price)) {
        if (coinsNumberAnimation) coinsNumberAnimation("shake");
        return;
    }
    // A price of 0 publishes nothing, and a negative one is kept out because subtracting it would
    // raise the balance.
    if (price > 0) CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Sub, price);
    Own(selectedCArIndex);
}

void OldShopManager::Own(int index) {
    // Owning a bike also selects it. Both preferences are set before the single save, and the
    // widgets are switched directly, so the bike on the stage is not rebuilt.
    Preferences::SetInt(selectedCarCode, index);
    selectedCarSaveIndex = index;
    Preferences::SetInt(OwnKey(index), 1);
    Preferences::Save();
    SetShown(buyButton, false);
    SetShown(selectButton, false);
    SetShown(selectedText, true);
    SetShown(selectImage, true);
    if (ShopWorlHolder* stage = worldObjectsHolder.get()) stage->PlayParticles();
}

void OldShopManager::OnSelectButtonPressed() {
    Vibration::Vibrate(35);
    // Ownership is not checked here: ShowBike offers the select button only for an owned bike.
    selectedCarSaveIndex = selectedCArIndex;
    Preferences::SetInt(selectedCarCode, selectedCArIndex);
    Preferences::Save();
    SetShown(selectButton, false);
    SetShown(selectedText, true);
    SetShown(selectImage, true);
    if (ShopWorlHolder* stage = worldObjectsHolder.get()) stage->PlayParticles();
}

void OldShopManager::UnlockCar(int index) {
    if (index < 0 || index >= Count()) return;
    Dot(selectedCArIndex, engine::Colors::kBlack);
    selectedCArIndex = index;
    // Must come before Own: for a bike not yet owned ShowBike brings up the buy button and price,
    // and Own then replaces them with the selected look. No coins are taken on this path.
    ShowBike();
    Own(index);
}

void OldShopManager::OnColorArrowButtonPressed(bool isRigth) {
    Vibration::Vibrate(25);
    LevelManager* level = LevelManager::instance.get();
    if (!level) return;
    // The level manager picks the next colour; the copy kept here also paints the bikes shown by
    // later browse steps.
    colorClass = level->ShopColorChangeButtonPressed(isRigth);
    if (engine::Image* image = colorImage.get()) image->color = colorClass.color;
    if (engine::SceneObject* shown = activeCar.get())
        if (Bike* bike = shown->GetComponent<Bike>()) bike->SetColor(colorClass.mat);
}

void OldShopManager::OnCloseButtonPressed() {
    Vibration::Vibrate(35);
    // A second press while the fade runs starts no second routine.
    if (!closing_) closing_ = StartRoutine(Close());
}

engine::Routine OldShopManager::Close() {
    auto* fader = GetComponent<engine::GroupFader>();
    const float from = fader ? fader->alpha : 1;
    for (float t = 0; t < kCloseSeconds;) {
        // Waiting comes first, so the frame of the press adds no time to the fade.
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        // Scales from the alpha at the press: starting at 1, a quarter of the way through gives
        // 0.75.
        if (fader) fader->SetAlpha(from * (1 - t / kCloseSeconds));
    }
    // With the reference dropped, ShowBike has no old bike to destroy at the next opening.
    activeCar = nullptr;
    if (ShopWorlHolder* stage = worldObjectsHolder.get()) {
        stage->RefreshHolder();
        stage->sceneObject().SetActive(false);
    }
    // Last: hiding this object ends this routine.
    sceneObject().SetActive(false);
}

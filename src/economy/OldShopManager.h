#pragma once
// The bike showroom: the bikes of its list one at a time on a small 3D stage, a dot per bike for the
// place in the list, the bike's name and price, buy and select buttons, and the gang-colour arrows, which
// recolour the player's gang for the whole game. Ownership and selection live in the preference store:
// "SelectedCar" (the selected bike, default 0) and "carSaveIndex<i>" (1 when bike i is owned; bike 0
// always is). The selection is the showroom's own; the colour is the game's.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/CarsVarientData.h"
#include "economy/ShopWorlHolder.h"
#include "game/ColorClass.h"
#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class OldShopManager : public engine::Component {
public:
    static inline engine::Ref<OldShopManager> instance;

    static constexpr float kCloseSeconds = 0.35f;
    static constexpr float kShownScale = 0.6f;  // the bike on the stage
    static constexpr const char* selectedCarCode = "SelectedCar";
    static constexpr const char* carSaveIndexCode = "carSaveIndex";

    // All scene-set.
    engine::Ref<ShopWorlHolder> worldObjectsHolder;
    std::shared_ptr<CarsVarientData> carsVarientData;
    engine::Ref<engine::SceneObject> selectImage;   // shown while the bike on display is the selected one
    engine::Ref<engine::SceneObject> selectButton, buyButton;
    engine::Ref<engine::SceneObject> selectedText;
    engine::Ref<engine::Label> carPriceText, carNameText;
    // Plays the coin counter's animation of that id ("shake" when the coins fall short).
    std::function<void(const std::string&)> coinsNumberAnimation;
    engine::Prefab pointPrefab;  // a dot: holds an Image
    engine::Ref<engine::Transform> pointsHolder;
    engine::Ref<engine::Image> colorImage;  // the current gang colour

    // Registers (a second showroom destroys its own object); bike 0 is owned from then on.
    void Awake() override;
    // The showroom opens: dots made once, the selected bike on display, the current colour shown.
    void OnEnable() override;
    void OnDestroy() override;

    // The controls.
    void OnLeftArrowPressed();
    void OnRightArrowPressed();
    void OnBuyButtonPressed();     // pays the price when the coins reach it; else the coin counter shakes
    void OnSelectButtonPressed();  // an owned bike becomes the selected one
    void OnColorArrowButtonPressed(bool isRigth);  // the next (or previous) gang colour, saved by the level
    void OnCloseButtonPressed();   // fades out, then hides the showroom and empties the stage
    void OnMoreCoinsPressed() {}
    void UnlockCar(int index);     // grants bike `index` and selects it, without payment

    int displayedIndex() const { return selectedCArIndex; }
    int selectedIndex() const { return selectedCarSaveIndex; }
    static bool IsOwned(int index);
    engine::SceneObject* shownBike() const { return activeCar.get(); }

private:
    int Count() const;
    void ShowBike();
    void Dot(int index, engine::Color colour);
    void Own(int index);  // owned, selected, saved; the stage celebrates
    engine::Routine Close();

    std::vector<engine::Ref<engine::Image>> pointsImages;
    bool pointMade = false;
    int selectedCArIndex = 0;
    int selectedCarSaveIndex = 0;
    engine::Ref<engine::SceneObject> activeCar;
    ColorClass colorClass;
    engine::RoutineHandle closing_;
};

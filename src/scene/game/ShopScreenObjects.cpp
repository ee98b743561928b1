// The shop's screens and stages: the main menu's Shop button (bottom left of START); the shop panel (the
// MOTORS and RIDERS tabs, the item's name, arrows, the buy / select / selected buttons, the lock, the way
// to the showroom); the bike showroom (dots, name and price, buy and select, the gang-colour arrows); and
// the two 3D stages far below the track, each with a turntable and its own camera, which takes the view
// while its screen is open. The middle of each screen is left clear, so the stage shows through.
//
// Sizes are canvas units, as on the other screens: buttons at least 110 high, every bottom button clear
// of the banner strip.
#include <string>

#include "economy/OldShopManager.h"
#include "economy/ShopManager.h"
#include "economy/ShowCurrency.h"
#include "game/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ShineEffect.h"
#include "scene/art/ArtMaterials.h"
#include "scene/art/ArtParts.h"
#include "scene/art/EffectArt.h"
#include "scene/art/MeshKit.h"
#include "scene/art/RiderArt.h"
#include "scene/game/SceneParts.h"
#include "scene/game/UiParts.h"
#include "ui/UI_Manager.h"

namespace scene::game {
using namespace engine;

namespace {

const Color kPanelBack{0.05f, 0.07f, 0.14f, 1};
// A rider on the stage, a little larger than in the game: alone on the stage he would look lost.
constexpr float kRiderPreviewScale = 1.3f;
const Color kOutline{0.1f, 0.12f, 0.2f, 0.9f};

// Turns the stage's turntable on real time, so the bike keeps turning whatever the game's clock does.
class Turntable : public Component {
public:
    float degreesPerSecond = 35;
    void Update() override {
        transform().SetLocalRotation(transform().localRotation() *
                                     Euler(0, degreesPerSecond * float(Time::unscaledDeltaTime()), 0));
    }
};

// Shows the shop's stage while the shop panel is up, and opens the shop on its first tab.
class ShopPanelView : public Component {
public:
    Ref<SceneObject> stage;
    void OnEnable() override {
        if (SceneObject* s = stage.get()) s->SetActive(true);
        ShopManager::Instance()->OpenShop();
    }
    void OnDisable() override {
        if (SceneObject* s = stage.get()) s->SetActive(false);
    }
};

// A band across the whole width at the top (y 1) or the bottom (y 0) of `parent`.
void Band(SceneObject& parent, const std::string& name, float y, float height) {
    SceneObject& o = CreateObject(name, &parent.transform());
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = {0, y};
    rect.anchorMax = {1, y};
    rect.pivot = {0.5f, y};
    rect.sizeDelta = {0, height};
    auto& image = o.AddComponent<Image>();
    image.color = kPanelBack;
}

Label& Text(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at, float fontSize,
            const std::string& text, unsigned colour = 0xffffff) {
    auto& label = Element(parent, name, anchor, size, at).AddComponent<Label>();
    label.fontSize = fontSize;
    label.outlineWidth = 6;
    label.outlineColor = kOutline;
    label.color = ColorFromHex(colour);
    label.raycastTarget = false;
    label.SetText(text);
    return label;
}

Button& MakeButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at, unsigned face,
                   unsigned rim, const std::string& text, float fontSize = 64) {
    SceneObject& o = Element(parent, name, anchor, size, at);
    auto& image = o.AddComponent<Image>();
    image.sprite = Sprite::Rounded(std::min(size.y * 0.5f, 60.0f), 6, ColorFromHex(rim));
    image.color = ColorFromHex(face);
    Button& button = o.AddComponent<Button>();
    if (!text.empty()) Text(o, "Text", {0.5f, 0.5f}, {size.x - 20, size.y}, {0, 0}, fontSize, text);
    return button;
}

// An arrow button on the left or the right edge; `left` points it left.
Button& Arrow(SceneObject& parent, const std::string& name, bool left, float y) {
    Button& button = MakeButton(parent, name, {left ? 0.0f : 1.0f, 0.5f}, {150, 200}, {left ? 110.0f : -110.0f, y},
                                0x4dabf7, 0x1864ab, "");
    Icon(button.sceneObject(), IconId::Arrow, {0.5f, 0.5f}, 100, {0, 0}).sceneObject().transform()
        .SetLocalRotation(Euler(0, 0, left ? 180.0f : 0.0f));
    return button;
}

// The coins in the top left corner of a screen, as on the main menu.
SceneObject& CoinPill(SceneObject& parent) {
    SceneObject& pill = Element(parent, "Wallet", {0, 1}, {280, 100}, {170, -110});
    auto& back = pill.AddComponent<Image>();
    back.sprite = Sprite::Rounded(50);
    back.color = {0.08f, 0.1f, 0.18f, 0.85f};
    back.raycastTarget = false;
    Icon(pill, IconId::Coin, {0, 0.5f}, 76, {52, 0}, ColorFromHex(0xffd43b));
    Label& coins = Text(pill, "Coins", {0, 0.5f}, {180, 90}, {180, 0}, 60, "0", 0xffe066);
    coins.sceneObject().AddComponent<ShowCurrency>().currencyType = CurrencyType::Coins;
    return pill;
}

// A full-screen panel, hidden: clear in the middle, dark bands above and below, a safe-area holder for
// its controls (returned through `content`).
SceneObject& Panel(SceneObject& canvas, const std::string& name, SceneObject*& content) {
    SceneObject& panel = CreateObject(name, &canvas.transform());
    panel.AddComponent<RectTransform>().Stretch();
    panel.AddComponent<GroupFader>();
    // The clear window between them sits about the screen's middle, where the stage camera looks.
    Band(panel, "Top", 1, 640);
    Band(panel, "Bottom", 0, 700);
    SceneObject& safe = CreateObject("Content", &panel.transform());
    safe.AddComponent<RectTransform>().Stretch();
    safe.AddComponent<SafeArea>();
    content = &safe;
    panel.SetActive(false);
    return panel;
}

// A stage far below the track: a round platform on a turntable with the point the shown model stands on,
// and a camera that takes the view (at once) while the stage is active.
struct Stage {
    SceneObject* root;
    Transform* point;
};
Stage BuildStage(const std::string& name, Vec3 at, float modelHeight, float distance) {
    SceneObject& root = CreateObject(name);
    root.transform().SetPosition(at);
    art::Part(root.transform(), "Floor", art::LowPolyCylinder(28), art::Paint(0x2b2d42), {0, -0.15f, 0},
              {7, 0.3f, 7});
    art::Part(root.transform(), "Rim", art::LowPolyCylinder(28), art::Glow(0xffd43b, 0.6f), {0, -0.2f, 0},
              {7.4f, 0.22f, 7.4f});
    SceneObject& table = art::Node(root.transform(), "Turntable");
    table.AddComponent<Turntable>();
    SceneObject& point = art::Node(table.transform(), "Model");
    // The camera looks a little below the model's middle, so that the model sits in the clear window between
    // the panel's bands, wheels and all.
    SceneObject& look = art::Node(root.transform(), "Look", {0, modelHeight * 0.35f, 0});
    SceneObject& eye = art::Node(root.transform(), "Camera", {0, modelHeight + 1.4f, -distance});
    auto& camera = eye.AddComponent<VirtualCamera>();
    camera.priority = 100;
    camera.blendInTime = 0.0f;
    camera.lookAt = Ref<Transform>(look.transform());
    camera.lookAtDamping = 0;
    eye.transform().SetRotation(LookRotation(look.transform().position() - eye.transform().position()));
    root.SetActive(false);
    return {&root, &point.transform()};
}

SceneObject& BuildShopPanel(SceneObject& canvas, ShopManager& shop, SceneObject& showroom) {
    SceneObject* content = nullptr;
    SceneObject& panel = Panel(canvas, "Shop panel", content);
    shop.shopContainer = Ref<SceneObject>(panel);
    CoinPill(*content);
    Text(*content, "Title", {0.5f, 1}, {600, 120}, {0, -110}, 90, "SHOP", 0xffd43b);
    Button& close = MakeButton(*content, "Close", {1, 1}, {130, 130}, {-100, -110}, 0xfa5252, 0xc92a2a, "");
    Icon(close.sceneObject(), IconId::Cross, {0.5f, 0.5f}, 80, {0, 0});
    close.onClick.AddListener([] { ShopManager::Instance()->CloseShop(); });

    const char* tabs[] = {"MOTORS", "RIDERS"};
    for (int t = 0; t < 2; ++t) {
        Button& tab = MakeButton(*content, std::string(tabs[t]) + " tab", {0.5f, 1}, {400, 130},
                                 {t == 0 ? -215.0f : 215.0f, -290}, 0x845ef7, 0x5f3dc4, tabs[t], 60);
        tab.onClick.AddListener([t] { ShopManager::Instance()->SetShop(t); });
        shop.shops[size_t(t)].tap = Ref<Button>(tab);
    }
    // Over the stage: clear, or dark when the item is still locked.
    auto& preview = Element(*content, "Preview", {0.5f, 0.5f}, {1080, 580}, {0, 30}).AddComponent<Image>();
    preview.raycastTarget = false;
    shop.previewImage = preview;
    Arrow(*content, "Previous", true, 30).onClick.AddListener([] { ShopManager::Instance()->LoadNextItem(true); });
    Arrow(*content, "Next", false, 30).onClick.AddListener([] { ShopManager::Instance()->LoadNextItem(false); });

    shop.itemNameText = Text(*content, "Item name", {0.5f, 0}, {900, 120}, {0, 600}, 84, "");
    shop.lockedText = Text(*content, "Locked", {0.5f, 0}, {700, 120}, {0, 430}, 72, "", 0xff8787);

    Button& buy = MakeButton(*content, "Buy button", {0.5f, 0}, {520, 170}, {0, 430}, 0x51cf66, 0x2b8a3e, "");
    Icon(buy.sceneObject(), IconId::Coin, {0.5f, 0.5f}, 100, {-150, 0}, ColorFromHex(0xffd43b));
    Text(buy.sceneObject(), "Price", {0.5f, 0.5f}, {300, 150}, {50, 0}, 80, "0");
    auto& shine = Element(buy.sceneObject(), "Shine", {0.5f, 0.5f}, {520, 170}, {0, 0}).AddComponent<ShineEffect>();
    shine.play = false;
    buy.onClick.AddListener([] { ShopManager::Instance()->Buy(); });
    shop.buyBtn = buy;
    Button& select = MakeButton(*content, "Select button", {0.5f, 0}, {520, 170}, {0, 430}, 0x4dabf7, 0x1864ab,
                                "SELECT", 76);
    select.onClick.AddListener([] { ShopManager::Instance()->Equip(); });
    shop.selectBtn = select;
    Button& selected = MakeButton(*content, "Selected button", {0.5f, 0}, {520, 170}, {0, 430}, 0x868e96, 0x495057,
                                  "SELECTED", 70);
    shop.selectedBtn = selected;
    for (Button* b : {&buy, &select, &selected}) b->sceneObject().SetActive(false);
    shop.lockedText->sceneObject().SetActive(false);

    Button& toShowroom = MakeButton(*content, "Showroom button", {0.5f, 0}, {520, 130}, {0, 240}, 0xff922b,
                                    0xd9480f, "SHOWROOM", 60);
    toShowroom.onClick.AddListener([ref = Ref<SceneObject>(showroom)] {
        if (SceneObject* o = ref.get()) o->SetActive(true);
    });
    return panel;
}

SceneObject& BuildShowroom(SceneObject& canvas, const Stage& stage, const LevelManager* level) {
    SceneObject* content = nullptr;
    SceneObject& panel = Panel(canvas, "Showroom", content);
    // The manager sits on the panel: it opens each time the panel shows.
    panel.SetActive(true);
    auto& room = panel.AddComponent<OldShopManager>();
    panel.SetActive(false);
    auto& holder = stage.root->AddComponent<ShopWorlHolder>();
    holder.instantiatePoint = Ref<Transform>(*stage.point);
    SceneObject& burst = art::Node(stage.root->transform(), "Burst", {0, 0.5f, 0});
    holder.shopParticles = art::BuildEffect(burst, art::EffectKind::RewardBurst);
    room.worldObjectsHolder = holder;

    room.carsVarientData = std::make_shared<CarsVarientData>();
    const int prices[] = {0, 120, 300, 600, 900};
    for (int i = 0; i < art::kMotorStyleCount; ++i) {
        CarPrefabData car;
        if (level && level->gameData && i < int(level->gameData->Motors.size()))
            car.storePrefab = level->gameData->Motors[size_t(i)];
        car.price = prices[i];
        car.carName = art::MotorStyleName(kMotorStyles[i]);
        car.isFree = i == 0;
        room.carsVarientData->carPrefabDatas.push_back(car);
    }

    SceneObject& pill = CoinPill(*content);
    room.coinsNumberAnimation = [ref = Ref<Transform>(pill.transform())](const std::string& id) {
        if (Transform* t = ref.get(); t && id == "shake") Tweens::PunchPosition(*t, {24, 0, 0}, 0.4f).SetRealTime();
    };
    Text(*content, "Title", {0.5f, 1}, {460, 120}, {40, -110}, 62, "SHOWROOM", 0xffd43b);
    Button& close = MakeButton(*content, "Close", {1, 1}, {130, 130}, {-100, -110}, 0xfa5252, 0xc92a2a, "");
    Icon(close.sceneObject(), IconId::Cross, {0.5f, 0.5f}, 80, {0, 0});
    close.onClick.AddListener([r = Ref<OldShopManager>(room)] { if (r) r->OnCloseButtonPressed(); });

    SceneObject& dots = Element(*content, "Dots", {0.5f, 1}, {700, 60}, {0, -270});
    room.pointsHolder = Ref<Transform>(dots.transform());
    room.pointPrefab = Prefab("Dot", [](SceneObject& dot) {
        auto& rect = dot.AddComponent<RectTransform>();
        rect.sizeDelta = {44, 44};
        auto& image = dot.AddComponent<Image>();
        image.sprite = Sprite::Disc(4, kOutline);
        image.raycastTarget = false;
        // Dots line up by their order under the holder.
        const int n = dot.transform().parent() ? dot.transform().parent()->childCount() - 1 : 0;
        rect.SetAnchoredPosition({-160.0f + 80.0f * float(n), 0});
    });

    Arrow(*content, "Previous", true, 30).onClick.AddListener([r = Ref<OldShopManager>(room)] { if (r) r->OnLeftArrowPressed(); });
    Arrow(*content, "Next", false, 30).onClick.AddListener([r = Ref<OldShopManager>(room)] { if (r) r->OnRightArrowPressed(); });
    room.carNameText = Text(*content, "Bike name", {0.5f, 0}, {800, 120}, {0, 610}, 84, "");
    room.selectImage = Ref<SceneObject>(
        Icon(*content, IconId::Check, {0.5f, 0}, 90, {360, 610}, ColorFromHex(0x51cf66)).sceneObject());

    Button& buy = MakeButton(*content, "Buy button", {0.5f, 0}, {520, 160}, {0, 460}, 0x51cf66, 0x2b8a3e, "");
    Icon(buy.sceneObject(), IconId::Coin, {0.5f, 0.5f}, 96, {-150, 0}, ColorFromHex(0xffd43b));
    room.carPriceText = Text(buy.sceneObject(), "Price", {0.5f, 0.5f}, {300, 150}, {50, 0}, 80, "0");
    buy.onClick.AddListener([r = Ref<OldShopManager>(room)] { if (r) r->OnBuyButtonPressed(); });
    room.buyButton = Ref<SceneObject>(buy.sceneObject());
    Button& select = MakeButton(*content, "Select button", {0.5f, 0}, {520, 160}, {0, 460}, 0x4dabf7, 0x1864ab,
                                "SELECT", 76);
    select.onClick.AddListener([r = Ref<OldShopManager>(room)] { if (r) r->OnSelectButtonPressed(); });
    room.selectButton = Ref<SceneObject>(select.sceneObject());
    room.selectedText = Ref<SceneObject>(
        Text(*content, "Selected", {0.5f, 0}, {520, 160}, {0, 460}, 76, "SELECTED", 0xced4da).sceneObject());

    // The gang's colour: arrows either side of the swatch.
    Text(*content, "Colour", {0.5f, 0}, {500, 80}, {0, 330}, 48, "GANG COLOUR", 0xced4da);
    auto& swatch = Element(*content, "Swatch", {0.5f, 0}, {150, 150}, {0, 210}).AddComponent<Image>();
    swatch.sprite = Sprite::Disc(6, kOutline);
    swatch.raycastTarget = false;
    room.colorImage = swatch;
    for (bool right : {false, true}) {
        Button& b = MakeButton(*content, right ? "Colour next" : "Colour previous", {0.5f, 0}, {150, 140},
                               {right ? 200.0f : -200.0f, 210}, 0x845ef7, 0x5f3dc4, "");
        Icon(b.sceneObject(), IconId::Arrow, {0.5f, 0.5f}, 80, {0, 0}).sceneObject().transform()
            .SetLocalRotation(Euler(0, 0, right ? 0.0f : 180.0f));
        b.onClick.AddListener([r = Ref<OldShopManager>(room), right] { if (r) r->OnColorArrowButtonPressed(right); });
    }
    return panel;
}

}  // namespace

void BuildShopScreens() {
    SceneObject* canvas = FindObject("Canvas");
    ShopManager* shop = FindObjectOfType<ShopManager>(true);
    SceneObject* ui = FindObject("UI_Manager");
    UI_Manager* manager = ui ? ui->GetComponent<UI_Manager>() : nullptr;
    if (!canvas || !shop || !manager || shop->shops.size() < 2) return;
    const LevelManager* level = FindObjectOfType<LevelManager>(true);

    // The previews are the level's own templates: the motors the leader rides, the riders on the bikes.
    if (level && level->gameData) {
        std::vector<ShopItem>& motors = shop->shops[0].shopData->items;
        for (size_t i = 0; i < motors.size() && i < level->gameData->Motors.size(); ++i)
            motors[i].itemModel = level->gameData->Motors[i];
        std::vector<ShopItem>& riders = shop->shops[1].shopData->items;
        for (size_t i = 0; i < riders.size() && i < level->gameData->playerAvatars.size(); ++i) {
            riders[i].itemModel = level->gameData->playerAvatars[i];
            riders[i].itemModelScale = Vec3(kRiderPreviewScale * art::kRiderScale);
        }
    }

    const Stage shopStage = BuildStage("Shop stage", {0, -400, 0}, 0.9f, 6);
    const Stage roomStage = BuildStage("Showroom stage", {60, -400, 0}, 0.6f, 4);
    shop->modelContainer = Ref<Transform>(*shopStage.point);

    // Below the screens' blocker and fade, so those still cover the shop.
    // (Found among the canvas's children: the blocker is hidden, and look-ups by name see shown objects only.)
    Transform* blocker = nullptr;
    for (int i = 0; i < canvas->transform().childCount() && !blocker; ++i)
        if (canvas->transform().GetChild(i).sceneObject().name() == "UI blocker") blocker = &canvas->transform().GetChild(i);
    SceneObject& showroom = BuildShowroom(*canvas, roomStage, level);
    SceneObject& panel = BuildShopPanel(*canvas, *shop, showroom);
    panel.AddComponent<ShopPanelView>().stage = Ref<SceneObject>(*shopStage.root);
    // Each goes in just before the blocker: the showroom, opened from the shop, over the shop.
    for (SceneObject* screen : {&panel, &showroom})
        if (blocker) screen->transform().SetSiblingIndex(blocker->GetSiblingIndex());
    manager->shopPanel = Ref<SceneObject>(panel);

    // The main menu's Shop button, bottom left of START and clear above the banner.
    if (SceneObject* menu = manager->mainMenuHolder.get()) {
        Button& open = MakeButton(*menu, "Shop button", {0.5f, 0}, {300, 130}, {-250, 220}, 0xff922b, 0xd9480f,
                                  "SHOP", 60);
        Icon(open.sceneObject(), IconId::Cart, {0, 0.5f}, 80, {60, 0});
        open.GetComponentInChildren<Label>()->sceneObject().GetComponent<RectTransform>()->SetAnchoredPosition({40, 0});
        open.onClick.AddListener([ref = Ref<UI_Manager>(*manager)] {
            if (ref) ref->OnShopButtonPressed();
        });
    }
}

}  // namespace scene::game

// The screens: the canvas and its touch dispatcher, the UI manager with the level caption, the
// "TAP TO RIDE" hint with the starter that hides it, the leaders' "TAP TO FIGHT" prompt, the plain win and
// loss screens, and the confetti that bursts from the bottom corners of the screen.
#include <string>

#include "effects/VisualEffects_Canvas.h"
#include "gang/PlayerController.h"
#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDispatcher.h"
#include "platform/ui/Label.h"
#include "scene/RunStarter.h"
#include "scene/art/EffectArt.h"
#include "scene/art/MotorArt.h"
#include "scene/game/SceneParts.h"
#include "ui/SettingsHolder.h"
#include "ui/LossOverlay.h"
#include "ui/UI_Manager.h"
#include "ui/WinOverlay.h"

namespace scene::game {
using namespace engine;

namespace {

const Color kTextOutline{0.1f, 0.12f, 0.2f, 0.9f};

// A UI element under `parent`, anchored at `anchor` (both anchors), `size` canvas units, at `at`.
SceneObject& Element(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at) {
    SceneObject& o = CreateObject(name, &parent.transform());
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(at);
    return o;
}

// A big outlined caption.
Label& Caption(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at, float fontSize) {
    auto& label = Element(parent, name, anchor, size, at).AddComponent<Label>();
    label.fontSize = fontSize;
    label.outlineWidth = 6;
    label.outlineColor = kTextOutline;
    return label;
}

// A hidden screen that covers the whole canvas with a tinted backdrop.
SceneObject& Screen(SceneObject& canvas, const std::string& name, const Color& backdrop) {
    SceneObject& screen = CreateObject(name, &canvas.transform());
    auto& rect = screen.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    screen.AddComponent<Image>().color = backdrop;
    screen.SetActive(false);
    return screen;
}

// "TAP TO CONTINUE" low on a screen, hidden until the screen takes the tap.
Ref<SceneObject> ContinueHint(SceneObject& screen) {
    Label& hint = Caption(screen, "Tap to continue", {0.5f, 0}, {900, 120}, {0, 300}, 72);
    hint.SetText("TAP TO CONTINUE");
    hint.color = ColorFromHex(0xf1f3f5);
    hint.sceneObject().SetActive(false);
    return Ref<SceneObject>(hint.sceneObject());
}

// "LEVEL COMPLETE", the coin reward, and the prize bar with its percentage.
WinOverlay& BuildWinScreen(SceneObject& canvas) {
    SceneObject& screen = Screen(canvas, "Win panel", {0.04f, 0.08f, 0.16f, 0.72f});
    auto& overlay = screen.AddComponent<WinOverlay>();
    Label& title = Caption(screen, "Title", {0.5f, 0.5f}, {1000, 150}, {0, 420}, 92);
    title.SetText("LEVEL COMPLETE");
    title.color = art::BikeColor(5);

    auto& icon = Element(screen, "Coin", {0.5f, 0.5f}, {130, 130}, {-170, 150}).AddComponent<Image>();
    icon.sprite = Sprite::Of(IconId::Coin);
    icon.color = ColorFromHex(0xffd43b);
    icon.preserveAspect = true;
    Label& coins = Caption(screen, "Reward", {0.5f, 0.5f}, {420, 150}, {90, 150}, 120);
    coins.color = ColorFromHex(0xffe066);
    overlay.coinsText = coins;

    SceneObject& bar = Element(screen, "Prize bar", {0.5f, 0.5f}, {760, 70}, {0, -80});
    bar.AddComponent<Image>().color = {0.08f, 0.1f, 0.18f, 0.9f};
    auto& fill = Element(bar, "Fill", {0.5f, 0.5f}, {740, 52}, {0, 0}).AddComponent<Image>();
    fill.color = ColorFromHex(0x69db7c);
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0;
    overlay.fillImage = fill;
    overlay.percentageText = Caption(screen, "Prize", {0.5f, 0.5f}, {500, 100}, {0, -190}, 76);
    overlay.hint = ContinueHint(screen);
    return overlay;
}

// "LEVEL FAILED" over whatever the screen shows; a tap plays the level again.
SceneObject& BuildLossScreen(SceneObject& canvas) {
    SceneObject& screen = Screen(canvas, "Loss panel", {0.2f, 0.03f, 0.05f, 0.68f});
    Label& title = Caption(screen, "Title", {0.5f, 0.5f}, {1000, 150}, {0, 240}, 110);
    title.SetText("LEVEL FAILED");
    title.color = ColorFromHex(0xff8787);
    screen.AddComponent<LossOverlay>().hint = ContinueHint(screen);
    return screen;
}

// The prompt of the leaders' duel, hidden until the duel opens: "TAP TO FIGHT" on a dark band low on the
// screen, under the fight, with a pointing finger below it. 900 canvas units wide, so it still fits a
// narrow phone (a 390-point-wide portrait screen is about 980 units across).
SceneObject& BuildTapToFight(SceneObject& canvas) {
    SceneObject& prompt = Element(canvas, "Tap to fight", {0.5f, 0.5f}, {900, 190}, {0, -600});
    prompt.AddComponent<Image>().color = {0.06f, 0.07f, 0.14f, 0.78f};
    Label& words = Caption(prompt, "Words", {0.5f, 0.5f}, {900, 170}, {0, 0}, 104);
    words.SetText("TAP TO FIGHT");
    words.color = ColorFromHex(0xffd43b);
    auto& hand = Element(prompt, "Hand", {0.5f, 0.5f}, {150, 150}, {0, -180}).AddComponent<Image>();
    hand.sprite = Sprite::Of(IconId::Hand);
    hand.preserveAspect = true;
    prompt.SetActive(false);
    return prompt;
}

// Two confetti cannons in the bottom corners of the view, riding with the main camera (its local space,
// so the pieces stay on screen while the gang rides on), each shooting four colours up and inwards.
void BuildBottomConfetti(VisualEffects_Canvas& effects) {
    Camera* camera = Camera::main();
    if (!camera) return;
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& cannon = CreateObject(side < 0 ? "Confetti left" : "Confetti right", &camera->transform());
        cannon.transform().SetLocalPosition({side * 3.0f, -5.2f, 10});
        cannon.transform().SetLocalRotation(Euler(0, 0, side * 24));
        for (auto [name, color] : {std::pair{"Pink", 0xff6fae}, std::pair{"Yellow", 0xffd43b},
                                   std::pair{"Blue", 0x4dabf7}, std::pair{"Green", 0x69db7c}}) {
            ParticleSystem& pieces = art::Confetti(cannon, name, unsigned(color), 18);
            pieces.simulationSpace = SimulationSpace::Local;
            pieces.startSpeed = {7, 11};
            pieces.startSize = {0.1f, 0.18f};
            effects.bottomConfetti.emplace_back(pieces);
        }
    }
}

}  // namespace

void BuildScreens(SceneObject& gangRoot) {
    SceneObject& canvasObject = CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    CreateObject("EventSystem").AddComponent<InputDispatcher>();

    auto& ui = CreateObject("UI_Manager").AddComponent<UI_Manager>();
    Label& label = Caption(canvasObject, "Level number", {0.5f, 1}, {700, 120}, {0, -140}, 86);
    label.shadowOffset = {0, -6};
    ui.levelNumberText.emplace_back(label);

    SceneObject& hint = Element(canvasObject, "Tap to ride", {0.5f, 0}, {900, 120}, {0, 420});
    auto& hintLabel = hint.AddComponent<Label>();
    hintLabel.SetText("TAP TO RIDE");
    hintLabel.fontSize = 80;
    hintLabel.color = art::BikeColor(5);
    hintLabel.outlineWidth = 6;
    hintLabel.outlineColor = kTextOutline;

    auto& starter = CreateObject("Run starter").AddComponent<RunStarter>();
    starter.gang = Ref<PlayerController>(gangRoot.GetComponent<PlayerController>());
    starter.hint = Ref<SceneObject>(hint);

    ui.tapToFight = Ref<SceneObject>(BuildTapToFight(canvasObject));

    // Last on the canvas, so they cover everything else.
    ui.winPanel = BuildWinScreen(canvasObject);
    ui.lossPanel = BuildLossScreen(canvasObject);

    BuildBottomConfetti(CreateObject("VisualEffects_Canvas").AddComponent<VisualEffects_Canvas>());
}

void BuildSettings() { CreateObject("Settings").AddComponent<SettingsHolder>(); }

}  // namespace scene::game

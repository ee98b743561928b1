// The house ad's screen: over everything on the canvas, a dark backdrop with the ad's card (the game's
// own garage, advertised), the countdown of a rewarded ad and the close button.
#include "ads/HouseAdScreen.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scene/game/SceneParts.h"

namespace scene::game {
using namespace engine;

namespace {
SceneObject& Box(SceneObject& parent, const char* name, Vec2 size, Vec2 at) {
    SceneObject& o = CreateObject(name, &parent.transform());
    auto& rect = o.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(at);
    return o;
}

Label& Words(SceneObject& parent, const char* name, Vec2 size, Vec2 at, float fontSize, const char* text,
             unsigned colour) {
    auto& label = Box(parent, name, size, at).AddComponent<Label>();
    label.fontSize = fontSize;
    label.outlineWidth = 5;
    label.outlineColor = {0.05f, 0.06f, 0.12f, 0.9f};
    label.color = ColorFromHex(colour);
    label.SetText(text);
    return label;
}
}  // namespace

void BuildHouseAdScreen() {
    SceneObject* canvas = FindObject("Canvas");
    if (!canvas) return;
    SceneObject& screen = CreateObject("House ad", &canvas->transform());
    auto& rect = screen.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    screen.AddComponent<Image>().color = {0.02f, 0.03f, 0.07f, 0.94f};  // also takes every touch behind it

    SceneObject& card = Box(screen, "Card", {860, 900}, {0, 120});
    card.AddComponent<Image>().color = ColorFromHex(0x1c2541);
    auto& icon = Box(card, "Icon", {300, 300}, {0, 200}).AddComponent<Image>();
    icon.sprite = Sprite::Of(IconId::Bike);
    icon.color = ColorFromHex(0xffd43b);
    icon.preserveAspect = true;
    Words(card, "Title", {820, 130}, {0, -50}, 84, "GARAGE SALE", 0xffe066);
    Words(card, "Line", {820, 100}, {0, -170}, 54, "New bikes in the shop", 0xf1f3f5);
    Words(card, "Tag", {820, 80}, {0, -330}, 40, "HOUSE AD", 0x8d99ae);

    // The screen's keeper stays active while the screen is hidden, to show it when an ad comes.
    auto& ad = CreateObject("HouseAdScreen").AddComponent<HouseAdScreen>();
    ad.holder = Ref<SceneObject>(screen);
    ad.countdownText = Words(screen, "Countdown", {860, 110}, {0, -440}, 64, "", 0xf1f3f5);

    SceneObject& close = Box(screen, "Close", {420, 150}, {0, -620});
    close.AddComponent<Image>().color = ColorFromHex(0x37b24d);
    close.AddComponent<Button>();
    Words(close, "Words", {400, 130}, {0, 0}, 70, "CLOSE", 0xffffff);
    close.SetActive(false);
    ad.closeButton = Ref<SceneObject>(close);
    screen.SetActive(false);
}

}  // namespace scene::game

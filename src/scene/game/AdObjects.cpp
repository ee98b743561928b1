// The house ad's screen: over everything on the canvas, a dark backdrop with the ad's card (the game's
// own garage, advertised), the countdown of a rewarded ad and the close button; below it the house banner,
// a strip along the bottom of the safe area that no button reaches down to (every bottom button stands
// at least 140 units up). Also the ad units of the ad manager and the break between levels.
#include "ads/HouseAdScreen.h"
#include "ads/InterstitialBreak.h"
#include "ads/MaxManager.h"
#include "platform/ui/SafeArea.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scene/game/SceneParts.h"
#include "scene/game/UiParts.h"

namespace scene::game {
using namespace engine;

namespace {
SceneObject& Box(SceneObject& parent, const char* name, Vec2 size, Vec2 at) {
    return Element(parent, name, {0.5f, 0.5f}, size, at);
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

// The ad manager's units. Only a first scene's manager keeps them; a later one removes itself at awake.
void SetAdUnits() {
    for (MaxManager* ads : FindObjectsOfType<MaxManager>(true)) {
        ads->Android_banner = "vantorro-banner";
        ads->Android_rewardedInter = "vantorro-rewarded-interstitial";
        ads->Android_MRec = "vantorro-mrec";
    }
}

// The banner's strip: white, edge to edge along the bottom of the safe area, kBannerHeight units high.
SceneObject& BuildBannerStrip(SceneObject& canvas) {
    SceneObject& safe = CreateObject("Banner area", &canvas.transform());
    safe.AddComponent<RectTransform>().Stretch();
    safe.AddComponent<SafeArea>();
    SceneObject& strip = CreateObject("Banner", &safe.transform());
    auto& rect = strip.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {0, kBannerHeight};
    rect.SetAnchoredPosition({0, 0});
    strip.AddComponent<Image>().color = Colors::kWhite;
    strip.AddComponent<Button>();
    auto& icon = Box(strip, "Icon", {90, 90}, {-410, 0}).AddComponent<Image>();
    icon.sprite = Sprite::Of(IconId::Cart);
    icon.color = ColorFromHex(0xf08c00);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    Label& line = Words(strip, "Line", {700, 90}, {60, 0}, 38, "New bikes in the garage every week", 0x1c2541);
    line.outlineWidth = 0;
    line.raycastTarget = false;
    strip.SetActive(false);
    return strip;
}

void BuildHouseAdScreen() {
    SetAdUnits();
    CreateObject("Interstitial break").AddComponent<InterstitialBreak>();
    SceneObject* canvas = FindObject("Canvas");
    if (!canvas) return;
    SceneObject& banner = BuildBannerStrip(*canvas);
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
    ad.bannerStrip = Ref<SceneObject>(banner);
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

// The screens: the canvas and its touch dispatcher; the main menu with the level caption, the level steps,
// the START button and the rate button; the in-game HUD (level, base countdown, power meter, progress bar,
// floating stick with its hint hand, extra bikes, the leaders' "TAP TO FIGHT", the steering tutorial); the
// loss screen with RETRY; the win panel with its wallet, needle, prize bar, prize popup and payout display
// (whose coins burst into the wallet); the gold flash, the UI blocker and the white fade over everything;
// the ad manager; and the confetti of the end line and the win screen. The motion on them (pulses,
// wiggles, spins, fades, flip-books) is the UI motion components', tuned here.
//
// Sizes are canvas units. A 390-point-wide phone in portrait is about 980 units across, so nothing is wider
// than 900, and every button is at least 110 units (44 points) high. What must stay readable sits inside a
// safe-area holder, clear of notches and system bars.
#include <cmath>
#include <string>

#include "ads/MaxManager.h"
#include "economy/ShowCurrency.h"
#include "effects/CoinsCollectSpawner.h"
#include "effects/DamageImageEffect.h"
#include "effects/DestroyMeAfter.h"
#include "effects/Spawner.h"
#include "effects/VisualEffects_Canvas.h"
#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDispatcher.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "platform/ui/SafeArea.h"
#include "scene/art/EffectArt.h"
#include "scene/art/MotorArt.h"
#include "scene/game/SceneParts.h"
#include "scene/game/UiParts.h"
#include "ui/ButtonClickTween.h"
#include "ui/CanvasGroubAlphaAnim.h"
#include "ui/HintAnimateCanvas.h"
#include "ui/PrizeUIObject.h"
#include "ui/Rateus_Button.h"
#include "ui/SwipeHintImage.h"
#include "ui/Tutorial_UI.h"
#include "ui/UIExpand.h"
#include "ui/UILevelProgress.h"
#include "ui/UIPulsingEffect.h"
#include "ui/UIRotateConstant.h"
#include "ui/UIRotateScale.h"
#include "ui/UIShaker.h"
#include "ui/UITextureAnimate.h"
#include "ui/UI_ConstantFlash.h"
#include "ui/UI_Manager.h"
#include "ui/WinPanel.h"

namespace scene::game {
using namespace engine;

namespace {

const Color kTextOutline{0.1f, 0.12f, 0.2f, 0.9f};
const Color kGold = ColorFromHex(0xffd43b);
const Color kBarBack{0.08f, 0.1f, 0.18f, 0.85f};

// A holder fitted to the screen's safe area.
SceneObject& SafeHolder(SceneObject& parent, const std::string& name) {
    SceneObject& o = FullScreen(parent, name);
    o.AddComponent<SafeArea>();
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

// A rounded button of one colour with a darker rim.
Button& MakeButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at, unsigned face,
                   unsigned rim) {
    SceneObject& o = Element(parent, name, anchor, size, at);
    auto& image = o.AddComponent<Image>();
    image.sprite = Sprite::Rounded(std::min(size.y * 0.5f, 70.0f), 6, ColorFromHex(rim));
    image.color = ColorFromHex(face);
    return o.AddComponent<Button>();
}

// A button's word, centred (shifted right of an icon by `shift`).
Label& ButtonText(Button& button, const std::string& text, float fontSize, float shift = 0) {
    Vec2 size = button.GetComponent<RectTransform>()->sizeDelta;
    Label& label = Caption(button.sceneObject(), "Text", {0.5f, 0.5f}, {size.x - std::abs(shift) * 2, size.y},
                           {shift, 0}, fontSize);
    label.SetText(text);
    return label;
}

// A filled bar on a dark rounded back, both children of `parent`: returns the fill.
Image& Bar(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at, Color fill,
           FillMethod method = FillMethod::Horizontal) {
    Picture(parent, name, anchor, size, at, Sprite::Rounded(std::min(size.x, size.y) * 0.5f), kBarBack)
        .preserveAspect = false;
    Image& image = Picture(parent, name + " fill", anchor, size - Vec2(14), at,
                           Sprite::Rounded(std::min(size.x, size.y) * 0.5f - 7), fill);
    image.preserveAspect = false;
    image.type = ImageType::Filled;
    image.fillMethod = method;
    image.fillAmount = 0;
    return image;
}

// The screen-wide layers that are not screens: a dark backdrop with the screen's tint.
SceneObject& Backdrop(SceneObject& canvas, const std::string& name, const Color& tint) {
    SceneObject& screen = FullScreen(canvas, name);
    screen.AddComponent<Image>().color = tint;
    screen.SetActive(false);
    return screen;
}

// The player's coins in the top left corner: a dark pill with a coin and the balance. Returns the coin,
// where a coin burst lands.
RectTransform& BuildWallet(SceneObject& parent, Vec2 at = {170, -110}) {
    SceneObject& pill = Element(parent, "Wallet", {0, 1}, {280, 100}, at);
    auto& back = pill.AddComponent<Image>();
    back.sprite = Sprite::Rounded(50);
    back.color = kBarBack;
    back.raycastTarget = false;
    Image& coin = Icon(pill, IconId::Coin, {0, 0.5f}, 76, {52, 0}, kGold);
    Label& coins = Caption(pill, "Coins", {0, 0.5f}, {180, 90}, {180, 0}, 60);
    coins.color = ColorFromHex(0xffe066);
    coins.sceneObject().AddComponent<ShowCurrency>().currencyType = CurrencyType::Coins;
    return *coin.GetComponent<RectTransform>();  // (an image knows its rectangle only once awake)
}

// A slow, endless pulse that says "press me".
void Pulse(SceneObject& o, float peak = 1.08f) {
    auto& pulse = o.AddComponent<UIPulsingEffect>();
    pulse.duration = 1;
    pulse.delay = 0.35f;
    pulse.scaleMultiplier = peak;
    pulse.startAutomaticly = true;
}

// The row of five steps under the title: the levels of this round of five, the current one lit.
void BuildLevelSteps(SceneObject& menu, UI_Manager& ui) {
    SceneObject& row = Element(menu, "Level steps", {0.5f, 1}, {600, 90}, {0, -450});
    auto& steps = row.AddComponent<UILevelProgress>();
    steps.activeSprite = Sprite::Disc(6, kTextOutline);
    for (int i = 0; i < 5; ++i) {
        Image& step = Picture(row, "Step", {0.5f, 0.5f}, {76, 76}, {float(i - 2) * 120, 0}, Sprite::RingOf(12),
                              {1, 0.83f, 0.23f, 0.85f});
        steps.levelsimages.emplace_back(step);
    }
    ui.levelSteps = steps;
}

// The rate button in the top right corner: a star that bounces and then opens the developer's store page.
void BuildRateButton(SceneObject& menu) {
    // Top right, where the shop's title bar covers it (the shop's stage shows through the middle band).
    Button& rate = MakeButton(menu, "Rate button", {1, 1}, {130, 130}, {-100, -110}, 0xfab005, 0xe67700);
    Icon(rate.sceneObject(), IconId::Star, {0.5f, 0.5f}, 84, {0, 0});
    auto& opener = rate.sceneObject().AddComponent<Rateus_Button>();
    auto& bounce = rate.sceneObject().AddComponent<ButtonClickTween>();
    bounce.target = {0.85f, 0.85f, 1};
    bounce.onClick.AddListener([ref = Ref<Rateus_Button>(opener)] {
        if (ref) ref->OnButtonPressed();
    });
}

// The main menu: the level caption high up and a big START button low on the screen.
SceneObject& BuildMainMenu(SceneObject& canvas, UI_Manager& ui) {
    SceneObject& menu = SafeHolder(canvas, "Main menu");
    Label& level = Caption(menu, "Level number", {0.5f, 1}, {800, 140}, {0, -200}, 110);
    level.shadowOffset = {0, -6};
    ui.levelNumberText.emplace_back(level);
    Label& title = Caption(menu, "Title", {0.5f, 1}, {900, 120}, {0, -330}, 64);
    title.SetText("LEAD THE GANG");
    title.color = kGold;
    BuildWallet(menu);

    Button& start = MakeButton(menu, "Start button", {0.5f, 0}, {640, 200}, {0, 420}, 0x51cf66, 0x2b8a3e);
    Icon(start.sceneObject(), IconId::Play, {0, 0.5f}, 110, {110, 0});
    ButtonText(start, "START", 104, 60);
    start.onClick.AddListener([ref = Ref<UI_Manager>(ui)] {
        if (ref) ref->OnStartButtonPressed();
    });
    Pulse(start.sceneObject());
    BuildLevelSteps(menu, ui);
    BuildRateButton(menu);  // after START, which stays the menu's first button
    return menu;
}

// The base countdown in the top right corner: a ring that empties and the seconds inside it.
void BuildTimer(SceneObject& hud, UI_Manager& ui) {
    SceneObject& timer = Element(hud, "Timer", {1, 1}, {190, 190}, {-130, -150});
    auto& back = timer.AddComponent<Image>();
    back.sprite = Sprite::Disc(6, kTextOutline);
    back.color = kBarBack;
    back.raycastTarget = false;
    Image& fill = Picture(timer, "Fill", {0.5f, 0.5f}, {170, 170}, {0, 0}, Sprite::RingOf(22), ColorFromHex(0xff6b6b));
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Radial360;
    Label& seconds = Caption(timer, "Seconds", {0.5f, 0.5f}, {170, 120}, {0, 0}, 76);
    seconds.SetText("25");
    ui.timer = Ref<SceneObject>(timer);
    ui.timerFillImage = fill;
    ui.timerText = seconds;
}

// The extra-bikes offer on the right: three more bikes for 300 coins.
void BuildExtraBikes(SceneObject& hud, UI_Manager& ui) {
    Button& buy = MakeButton(hud, "Extra bikes", {1, 0.5f}, {220, 250}, {-140, 160}, 0x4dabf7, 0x1864ab);
    SceneObject& o = buy.sceneObject();
    Icon(o, IconId::Bike, {0.5f, 1}, 110, {-30, -70});
    Caption(o, "Count", {0.5f, 1}, {90, 80}, {62, -70}, 56).SetText("+3");
    Icon(o, IconId::Coin, {0.5f, 0}, 60, {-50, 60}, kGold);
    Label& price = Caption(o, "Price", {0.5f, 0}, {120, 80}, {30, 60}, 58);
    price.SetText("300");
    price.color = ColorFromHex(0xffe066);
    buy.onClick.AddListener([ref = Ref<UI_Manager>(ui)] {
        if (ref) ref->BuyExtraBikes();
    });
    // Breathes while the wallet can pay (the screen flow switches it).
    auto& expand = o.AddComponent<UIExpand>();
    expand.duration = 0.45f;
    expand.delay = 0.6f;
    expand.toSize = {1.08f, 1.08f, 1};
    ui.extraBikes = buy;
}

// The floating stick over the lower part of the screen: touching anywhere there puts its base under the
// finger.
void BuildJoystick(SceneObject& hud, UI_Manager& ui) {
    SceneObject& zone = CreateObject("Stick zone", &hud.transform());
    auto& rect = zone.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0.45f};
    rect.sizeDelta = {0, 0};
    zone.AddComponent<Image>().color = Colors::kClear;  // takes the touches of the zone
    auto& stick = zone.AddComponent<Joystick>();
    Image& base = Picture(zone, "Base", {0.5f, 0.5f}, {300, 300}, {0, 0}, Sprite::RingOf(14), {1, 1, 1, 0.8f});
    Image& knob =
        Picture(base.sceneObject(), "Knob", {0.5f, 0.5f}, {130, 130}, {0, 0}, Sprite::Disc(), {1, 1, 1, 0.9f});
    stick.background = Ref<RectTransform>(*base.GetComponent<RectTransform>());
    stick.handle = Ref<RectTransform>(*knob.GetComponent<RectTransform>());
    ui.joyStick = stick;
}

// A hand that shows the stick's drag in the base; START sets it going, and it goes with the stick at the
// hand-over.
void BuildStickHint(SceneObject& zone, Button& start) {
    Image& hand = Picture(zone, "Stick hint", {0.5f, 0.5f}, {150, 150}, {0, 0}, Sprite::Of(IconId::Hand), {1, 1, 1, 0});
    auto& hint = zone.AddComponent<SwipeHintImage>();
    hint.targetImgRect = hand;
    hint.moveYRange = {-120, 160};
    start.onClick.AddListener([ref = Ref<SwipeHintImage>(hint)] {  // after the listener that shows the HUD
        if (ref && ref->sceneObject().activeInHierarchy()) ref->SwipeUp();
    });
}

// The prompt of the leaders' duel, hidden until the duel opens: "TAP TO FIGHT" on a dark band low on the
// screen, under the fight, with a pointing finger below it.
SceneObject& BuildTapToFight(SceneObject& parent) {
    SceneObject& prompt = Element(parent, "Tap to fight", {0.5f, 0.5f}, {900, 190}, {0, -600});
    prompt.AddComponent<Image>().color = {0.06f, 0.07f, 0.14f, 0.78f};
    Label& words = Caption(prompt, "Words", {0.5f, 0.5f}, {900, 170}, {0, 0}, 104);
    words.SetText("TAP TO FIGHT");
    words.color = kGold;
    Icon(prompt, IconId::Hand, {0.5f, 0.5f}, 150, {0, -180});
    prompt.AddComponent<UI_ConstantFlash>().canvasGroup = prompt.AddComponent<GroupFader>();
    prompt.SetActive(false);
    return prompt;
}

// The steering tutorial, shown when the run begins: a hand sweeping left and right low on the screen
// along a faint track, "SWIPE TO STEER" flashing above it a few times; a tap anywhere puts it away
// (steering reads the raw touches, so the gang steers through it).
SceneObject& BuildMoveTutorial(SceneObject& hud) {
    SceneObject& overlay = FullScreen(hud, "Move tutorial");
    auto& group = overlay.AddComponent<GroupFader>();
    group.alpha = 0;  // it fades in after its short wait
    overlay.AddComponent<Image>().color = Colors::kClear;  // takes the tap that puts it away
    auto& dismiss = overlay.AddComponent<Button>();

    Picture(overlay, "Track", {0.5f, 0}, {640, 22}, {0, 520}, Sprite::Rounded(11), {1, 1, 1, 0.35f}).preserveAspect =
        false;
    SceneObject& points = Element(overlay, "Waypoints", {0.5f, 0}, {10, 10}, {0, 440});
    Element(points, "Left", {0.5f, 0.5f}, {10, 10}, {-250, 0});
    Element(points, "Right", {0.5f, 0.5f}, {10, 10}, {250, 0});
    Image& hand = Picture(overlay, "Hand", {0.5f, 0}, {170, 170}, {0, 440}, Sprite::Of(IconId::Hand));

    SceneObject& words = Element(overlay, "Swipe to steer", {0.5f, 0}, {900, 130}, {0, 700});
    auto& wordsGroup = words.AddComponent<GroupFader>();
    Label& text = Caption(words, "Words", {0.5f, 0.5f}, {900, 130}, {0, 0}, 90);
    text.SetText("SWIPE TO STEER");
    text.color = kGold;
    words.AddComponent<HintAnimateCanvas>().canvasGroup = wordsGroup;

    auto& tutorial = overlay.AddComponent<Tutorial_UI>();
    tutorial.canvasGroup = group;
    tutorial.handImage = Ref<Transform>(hand.transform());
    tutorial.pointsHolder = Ref<Transform>(points.transform());
    tutorial.waitTime = 0.7f;
    tutorial.startWait = 0.3f;
    dismiss.onClick.AddListener([ref = Ref<Tutorial_UI>(tutorial)] {
        if (ref) ref->OnTutorialButtonPressed();
    });
    overlay.SetActive(false);
    return overlay;
}

// The in-game HUD, hidden until Start.
SceneObject& BuildHud(SceneObject& canvas, UI_Manager& ui, Button& start) {
    SceneObject& hud = SafeHolder(canvas, "In-game HUD");
    BuildJoystick(hud, ui);  // first, so everything above it takes its own touches
    if (Joystick* stick = ui.joyStick.get()) BuildStickHint(stick->sceneObject(), start);

    Label& level = Caption(hud, "Level number", {0.5f, 1}, {500, 110}, {0, -110}, 80);
    level.shadowOffset = {0, -5};
    ui.levelNumberText.emplace_back(level);
    ui.progressSlider = Bar(hud, "Progress", {0.5f, 1}, {500, 40}, {0, -200}, ColorFromHex(0x69db7c));
    BuildTimer(hud, ui);
    BuildWallet(hud);

    // The power meter on the left: it fills as the leader collects in the base.
    SceneObject& power = Element(hud, "Power meter", {0, 0.5f}, {120, 620}, {100, 200});
    Icon(power, IconId::Star, {0.5f, 1}, 90, {0, -45}, kGold);
    ui.powerSliderImage =
        Bar(power, "Power", {0.5f, 0}, {70, 500}, {0, 250}, ColorFromHex(0xffa94d), FillMethod::Vertical);

    BuildExtraBikes(hud, ui);
    ui.tapToFight = Ref<SceneObject>(BuildTapToFight(hud));
    ui.moveTutorial = Ref<SceneObject>(BuildMoveTutorial(hud));
    hud.SetActive(false);
    return hud;
}

// "LEVEL FAILED" over whatever the screen shows, and RETRY.
SceneObject& BuildLossPanel(SceneObject& canvas, UI_Manager& ui) {
    SceneObject& screen = Backdrop(canvas, "Loss panel", {0.2f, 0.03f, 0.05f, 0.7f});
    SceneObject& content = SafeHolder(screen, "Content");
    content.AddComponent<GroupFader>();
    content.AddComponent<CanvasGroubAlphaAnim>().timeAll = 0.4f;
    Image& skull = Icon(content, IconId::Skull, {0.5f, 0.5f}, 200, {0, 420}, ColorFromHex(0xffc9c9));
    auto& spin = skull.sceneObject().AddComponent<UIRotateScale>();
    spin.image = skull;
    spin.duration = 1.2f;  // 250 × 1.2² = one whole turn, so the skull lands upright
    Label& title = Caption(content, "Title", {0.5f, 0.5f}, {900, 150}, {0, 220}, 110);
    title.SetText("LEVEL FAILED");
    title.color = ColorFromHex(0xff8787);
    Button& retry = MakeButton(content, "Retry button", {0.5f, 0.5f}, {600, 190}, {0, -200}, 0xff922b, 0xd9480f);
    Icon(retry.sceneObject(), IconId::Retry, {0, 0.5f}, 100, {105, 0});
    ButtonText(retry, "RETRY", 96, 55);
    retry.onClick.AddListener([ref = Ref<UI_Manager>(ui)] {
        if (ref) ref->OnRetryButtonPressed();
    });
    return screen;
}

// One coin of the payout's burst: it spins, jumps to the wallet and shrinks away.
Prefab FlyingCoinTemplate() {
    return Prefab("Flying coin", [](SceneObject& root) {
        root.AddComponent<RectTransform>().sizeDelta = {84, 84};
        auto& image = root.AddComponent<Image>();
        image.sprite = Sprite::Of(IconId::Coin);
        image.color = kGold;
        image.preserveAspect = true;
        image.raycastTarget = false;
        root.AddComponent<Spawner>();
        root.AddComponent<DestroyMeAfter>();
    });
}

// The payout display: a heap of coins with a word under it, light rays turning behind it, and a burst of
// coins that fly from the heap into `wallet` when it shows. A template, because a full prize bar shows a
// copy of it in the bar's place.
Prefab CoinsBonusTemplate(Ref<RectTransform> wallet) {
    return Prefab("Coins bonus", [wallet](SceneObject& root) {
        auto& rect = root.AddComponent<RectTransform>();
        rect.sizeDelta = {600, 300};
        Image& rays = Picture(root, "Rays", {0.5f, 0.5f}, {420, 420}, {0, 40}, Sprite::Of(IconId::Star),
                              {1, 0.85f, 0.3f, 0.35f});
        auto& turn = rays.sceneObject().AddComponent<UIRotateConstant>();
        turn.rectTransform = Ref<RectTransform>(*rays.GetComponent<RectTransform>());
        turn.speed = 40;
        Picture(root, "Glow", {0.5f, 0.5f}, {300, 300}, {0, 40}, Sprite::Disc(), {1, 0.85f, 0.3f, 0.25f});
        for (int i = 0; i < 3; ++i)
            Icon(root, IconId::Coin, {0.5f, 0.5f}, 150, {float(i - 1) * 95, 40 + (i == 1 ? 30.0f : 0.0f)}, kGold);
        Label& words = Caption(root, "Words", {0.5f, 0.5f}, {600, 110}, {0, -110}, 84);
        words.SetText("COINS!");
        words.color = ColorFromHex(0xffe066);

        // The burst plays each time the display shows; its coins live under the display itself, so they
        // outlast the burst's own object, which hides once the last coin is out.
        RectTransform* from = Element(root, "Burst start", {0.5f, 0.5f}, {10, 10}, {0, 40}).GetComponent<RectTransform>();
        auto& burst = Element(root, "Coin burst", {0.5f, 0.5f}, {10, 10}, {0, 0}).AddComponent<CoinsCollectSpawner>();
        burst.pointStart = *from;
        burst.pointEnd = wallet;
        burst.parent = Ref<Transform>(root.transform());
        burst.coin = FlyingCoinTemplate();
        // A coin lives TimeSpwaning + TimeFlying from its start and sets off after 1 s, so TimeSpwaning
        // of at least 1 s lets every coin land; the last one lands before the screen fades away.
        burst.numberOfCoins = 12;
        burst.TimeSpwaning = 1.1f;
        burst.TimeFlying = 0.6f;
        burst.SpawnDistance = 170;
        burst.RandSpeed = true;
        burst.speedOfCoinRotation = 360;
        burst.JumpPower = 90;
        root.SetActive(false);
    });
}

// The needle over its zones: ×2 at the sides, ×3 nearer the middle and ×5 in the middle, drawn as tiles
// along an arc around the needle's pivot.
void BuildBonusMeter(SceneObject& content, WinPanel& panel) {
    SceneObject& meter = Element(content, "Bonus meter", {0.5f, 0.5f}, {860, 460}, {0, 120});
    const Vec2 pivot{0, -200};
    constexpr float kRadius = 360;
    for (float a = -80; a <= 80.5f; a += 5) {
        const float mid = a;  // the tile's centre angle; ×5 and ×3 tiles are narrower, so they fit their zone
        const int zone = WinPanel::MultiplierAt(std::abs(mid));
        const unsigned colour = zone == 5 ? 0x51cf66 : zone == 3 ? 0xfcc419 : 0xff6b6b;
        const float rad = mid * 3.14159265f / 180;
        const Vec2 at = pivot + Vec2(-std::sin(rad), std::cos(rad)) * kRadius;
        Image& tile = Picture(meter, "Zone", {0.5f, 0.5f}, {34, 90}, at, Sprite::Rounded(10), ColorFromHex(colour));
        tile.preserveAspect = false;
        tile.transform().SetLocalRotation(Euler(0, 0, mid));
    }
    struct Mark {
        float angle;
        const char* text;
    };
    for (Mark m : {Mark{-50, "x2"}, Mark{-14.25f, "x3"}, Mark{0, "x5"}, Mark{14.25f, "x3"}, Mark{50, "x2"}}) {
        const float rad = m.angle * 3.14159265f / 180;
        const Vec2 at = pivot + Vec2(-std::sin(rad), std::cos(rad)) * (kRadius + 90);
        Label& mark = Caption(meter, "Mark", {0.5f, 0.5f}, {140, 80}, at, m.angle == 0 ? 64 : 52);
        mark.SetText(m.text);
    }

    SceneObject& needle = Element(meter, "Needle", {0.5f, 0.5f}, {40, 40}, pivot);
    Image& bar = Picture(needle, "Bar", {0.5f, 0.5f}, {22, 330}, {0, 165}, Sprite::Rounded(11, 4, kTextOutline));
    bar.preserveAspect = false;
    Picture(needle, "Hub", {0.5f, 0.5f}, {70, 70}, {0, 0}, Sprite::Disc(5, kTextOutline));
    panel.rotaterHolder = Ref<Transform>(needle.transform());
    panel.bonusAreaMeter = Ref<SceneObject>(meter);
}

// Two flip-book sparkles beside the reward: each flicks through its shapes while it fades, once per
// showing of the panel.
void BuildSparkles(SceneObject& content) {
    const std::vector<Sprite> shapes = {Sprite::Of(IconId::Star), Sprite::Disc(), Sprite::RingOf(10),
                                        Sprite::Of(IconId::Star), Sprite::RingOf(18)};
    for (float side : {-1.0f, 1.0f}) {
        Image& sparkle = Picture(content, "Sparkle", {0.5f, 1}, {110, 110}, {side * 330, -345}, shapes[0], kGold);
        auto& book = sparkle.sceneObject().AddComponent<UITextureAnimate>();
        book.sprites = shapes;
        book.image = sparkle;
        book.duration = 1.6f;
        book.currentNumber = side < 0 ? 0 : 2;
    }
}

// The prize popup over the top of the win panel, shown when the prize bar fills; its close button puts
// it away. Only the close button takes touches, so the panel's own buttons stay free.
void BuildPrizePopup(SceneObject& content, UI_Manager& ui) {
    SceneObject& popup = Element(content, "Prize popup", {0.5f, 1}, {760, 230}, {0, -250});
    auto& group = popup.AddComponent<GroupFader>();
    Image& back = popup.AddComponent<Image>();
    back.sprite = Sprite::Rounded(40, 6, ColorFromHex(0xe67700));
    back.color = ColorFromHex(0x2b2140);
    back.raycastTarget = false;
    Icon(popup, IconId::Trophy, {0, 0.5f}, 130, {100, 0}, kGold);
    Label& words = Caption(popup, "Words", {0.5f, 0.5f}, {460, 120}, {20, 0}, 76);
    words.SetText("PRIZE!");
    words.color = kGold;
    Button& close = MakeButton(popup, "Close button", {1, 1}, {110, 110}, {-20, -20}, 0xfa5252, 0xc92a2a);
    ButtonText(close, "X", 64);
    auto& prize = popup.AddComponent<PrizeUIObject>();
    prize.winPrize = group;
    prize.closeButton = Ref<SceneObject>(close.sceneObject());
    close.onClick.AddListener([ref = Ref<PrizeUIObject>(prize)] {
        if (ref) ref->OnCloseRewardButtonPressed();
    });
    popup.SetActive(false);
    ui.prizePopup = Ref<SceneObject>(popup);
}

// The win panel: the reward, the needle, double coins through an ad, NEXT, the prize bar.
WinPanel& BuildWinPanel(SceneObject& canvas, UI_Manager& ui) {
    SceneObject& screen = Backdrop(canvas, "Win panel", {0.04f, 0.08f, 0.16f, 0.75f});
    auto& panel = screen.AddComponent<WinPanel>();
    SceneObject& content = SafeHolder(screen, "Content");
    content.AddComponent<GroupFader>();
    content.AddComponent<CanvasGroubAlphaAnim>().timeAll = 0.3f;
    RectTransform& wallet = BuildWallet(content, {170, -80});  // where the payout's coins land, above the title

    Label& title = Caption(content, "Title", {0.5f, 1}, {900, 140}, {0, -205}, 96);
    title.SetText("LEVEL COMPLETE");
    title.color = art::BikeColor(5);
    BuildSparkles(content);
    Icon(content, IconId::Coin, {0.5f, 1}, 120, {-130, -345}, kGold);
    Label& reward = Caption(content, "Reward", {0.5f, 1}, {360, 140}, {70, -345}, 120);
    reward.color = ColorFromHex(0xffe066);
    panel.defaultWinText = reward;

    BuildBonusMeter(content, panel);

    Button& twice = MakeButton(content, "Double coins button", {0.5f, 0.5f}, {720, 190}, {0, -270}, 0x51cf66, 0x2b8a3e);
    Icon(twice.sceneObject(), IconId::Video, {0, 0.5f}, 110, {100, 0});
    Label& bonus = ButtonText(twice, "", 100, 40);
    Icon(twice.sceneObject(), IconId::Coin, {1, 0.5f}, 90, {-100, 0}, kGold);
    panel.bonusValueText = bonus;
    twice.onClick.AddListener([ref = Ref<WinPanel>(panel)] {
        if (ref) ref->OnDoubleCoinsPressed();
    });
    panel.doubleCoinsButton = Ref<SceneObject>(twice.sceneObject());
    auto& wiggle = twice.sceneObject().AddComponent<UIShaker>();
    wiggle.duration = 0.5f;
    wiggle.delay = 1.2f;
    wiggle.fromAngle = -5;
    wiggle.toAngle = 5;
    wiggle.startAutomaticly = true;

    Button& next = MakeButton(content, "Next level button", {0.5f, 0.5f}, {480, 140}, {0, -480}, 0x4dabf7, 0x1864ab);
    ButtonText(next, "NEXT", 80);
    next.onClick.AddListener([ref = Ref<WinPanel>(panel)] {
        if (ref) ref->OnNextLevelButtonPressed();
    });
    panel.netLevelButton = Ref<SceneObject>(next.sceneObject());
    Pulse(next.sceneObject(), 1.06f);

    // The prize bar with its percentage; the whole container (the fill's parent) gives way to the payout
    // when it is full.
    SceneObject& prize = Element(content, "Prize", {0.5f, 0}, {860, 160}, {0, 180});
    Icon(prize, IconId::Trophy, {0, 0.5f}, 100, {60, 0}, kGold);
    panel.fillImage = Bar(prize, "Prize bar", {0.5f, 0.5f}, {560, 60}, {10, 0}, ColorFromHex(0xfcc419));
    panel.percentageText = Caption(prize, "Percent", {1, 0.5f}, {170, 100}, {-85, 0}, 64);

    BuildPrizePopup(content, ui);
    SceneObject* coins = Instantiate(CoinsBonusTemplate(Ref<RectTransform>(wallet)), &content.transform());
    if (coins) {
        coins->GetComponent<RectTransform>()->SetAnchoredPosition({0, -330});
        panel.coinsBonus = Ref<SceneObject>(*coins);
    }
    ui.winPanel = panel;
    return panel;
}

// Two confetti cannons in the bottom corners of the view, riding with the main camera (its local space,
// so the pieces stay on screen while the gang rides on), each shooting four colours up and inwards; and a
// golden shower across the top of the view for the win screen.
void BuildConfetti(VisualEffects_Canvas& effects) {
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
    SceneObject& top = CreateObject("Confetti shower", &camera->transform());
    top.transform().SetLocalPosition({0, 5.0f, 10});
    ParticleSystem& shower = art::Confetti(top, "Gold", 0xffd43b, 60);
    shower.simulationSpace = SimulationSpace::Local;
    shower.shape.angle = 75;
    shower.shape.radius = 3;
    shower.startSpeed = {2, 5};
    shower.startSize = {0.1f, 0.18f};
    shower.startLifetime = {1.8f, 2.6f};
    effects.showerConfetti = shower;
}

// The ad manager: it survives scene loads, so only the first scene's copy stays.
void BuildAdManager() {
    auto& ads = CreateObject("MaxManager").AddComponent<MaxManager>();
    ads.sdkKey = "vantorro-house-key";
    ads.Android_Inter = "vantorro-interstitial";
    ads.Android_rewarded = "vantorro-rewarded";
}

}  // namespace

void BuildScreens(SceneObject& /*gangRoot*/) {
    SceneObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    CreateObject("EventSystem").AddComponent<InputDispatcher>();
    BuildAdManager();

    auto& ui = CreateObject("UI_Manager").AddComponent<UI_Manager>();
    SceneObject& menu = BuildMainMenu(canvas, ui);
    ui.mainMenuHolder = Ref<SceneObject>(menu);
    ui.inGameHolder = Ref<SceneObject>(BuildHud(canvas, ui, *menu.transform().Find("Start button")->GetComponent<Button>()));
    ui.lossPanel = Ref<SceneObject>(BuildLossPanel(canvas, ui));
    BuildWinPanel(canvas, ui);

    // A gold flash over the whole screen when the win panel's NEXT is pressed.
    auto& flash = FullScreen(canvas, "Gold flash").AddComponent<Image>();
    flash.color = Colors::kClear;
    flash.raycastTarget = false;
    auto& gold = flash.sceneObject().AddComponent<DamageImageEffect>();
    gold.colorTranspaarent2 = {1, 0.85f, 0.25f, 0};
    gold.myColor2 = {1, 0.85f, 0.25f, 0.55f};
    gold.duration = 0.18f;
    if (WinPanel* panel = ui.winPanel.get())
        if (SceneObject* next = panel->netLevelButton.get())
            next->GetComponent<Button>()->onClick.AddListener([ref = Ref<DamageImageEffect>(gold)] {
                if (ref) ref->GoldEffect();
            });

    // Last on the canvas, so they cover everything else: the blocker takes every touch while a screen
    // change runs; the white fade opens the level and closes it.
    SceneObject& blocker = FullScreen(canvas, "UI blocker");
    blocker.AddComponent<Image>().color = Colors::kClear;
    blocker.SetActive(false);
    ui.uiBlocker = Ref<SceneObject>(blocker);
    auto& fade = FullScreen(canvas, "Fade").AddComponent<Image>();
    fade.color = Colors::kWhite;
    fade.raycastTarget = false;
    ui.fadeImage = fade;

    BuildConfetti(CreateObject("VisualEffects_Canvas").AddComponent<VisualEffects_Canvas>());
}


}  // namespace scene::game

// The UI toolkit: canvas scaling, anchored layout, drawing order and opacity, and touch routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Harness.h"
#include "platform/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDispatcher.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShineEffect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTweens.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct UiTest : ::testing::Test {
    UiTest() {
        Screen::SetSize(540, 960);  // half the reference resolution: one canvas unit is half a pixel
        InstallInput();
        canvas = &world.Create("Canvas").AddComponent<Canvas>();
        world.Create("Dispatcher").AddComponent<InputDispatcher>();
    }
    ~UiTest() override { Screen::SetSize(1080, 1920); }

    SceneObject& Element(const std::string& name, SceneObject* parent, Vec2 anchored, Vec2 size) {
        SceneObject& o = world.Create(name, parent ? *parent : canvas->sceneObject());
        auto& r = o.AddComponent<RectTransform>();
        r.sizeDelta = size;
        r.SetAnchoredPosition(anchored);
        return o;
    }
    Button& MakeButton(const std::string& name, Vec2 anchored, int* clicks) {
        SceneObject& o = Element(name, nullptr, anchored, {200, 100});
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    void Tap(Vec2 screen) {
        InputInjector::TouchDown(0, screen);
        world.Step();
        InputInjector::TouchUp(0);
        world.Step();
    }

    TestWorld world;
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(UiTest, CanvasScalesTheReferenceResolutionAndAnchoredPositionsLandInPixels) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->size(), Vec2(1080, 1920));
    SceneObject& centre = Element("centre", nullptr, {100, -200}, {50, 50});
    EXPECT_EQ(Vec2(centre.transform().position()), Vec2(270 + 50, 480 - 100));

    // Anchored to the top right corner with the pivot there: sits in the corner whatever the screen.
    SceneObject& corner = world.Create("corner", canvas->sceneObject());
    auto& r = corner.AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = {1, 1};
    r.sizeDelta = {100, 100};
    r.SetAnchoredPosition({0, 0});
    EXPECT_EQ(Vec2(corner.transform().position()), Vec2(540, 960));
    Screen::SetSize(1080, 2340);  // a taller phone
    Canvas::RefreshAll();
    EXPECT_NEAR(corner.transform().position().x, 1080, 1e-3);
    EXPECT_NEAR(corner.transform().position().y, 2340, 1e-3);
    EXPECT_EQ(r.anchoredPosition(), Vec2(0, 0));

    // Moving an element through its transform (a world-position tween) moves its anchored position too.
    centre.transform().SetPosition(Vec3(canvas->transform().position()) + Vec3(10, 0, 0));
    RectTransform& cr = *centre.GetComponent<RectTransform>();
    EXPECT_NEAR(cr.anchoredPosition().x, 10 / canvas->scaleFactor(), 1e-3);
    EXPECT_NEAR(cr.anchoredPosition().y, 0, 1e-3);
}

TEST_F(UiTest, StretchedChildrenFollowTheirParentsRect) {
    SceneObject& panel = Element("panel", nullptr, {0, 0}, {600, 400});
    SceneObject& fill = world.Create("fill", panel);
    auto& r = fill.AddComponent<RectTransform>();
    r.Stretch(10);
    EXPECT_EQ(r.rect().size, Vec2(580, 380));
    panel.GetComponent<RectTransform>()->sizeDelta = {800, 400};
    EXPECT_EQ(r.rect().size, Vec2(780, 380));
}

TEST_F(UiTest, CanvasRefreshPlacesADeepTreeAsEachElementWouldOnItsOwn) {
    // A refresh works each rectangle out once, top down; it must land every element exactly where laying
    // it out alone (from its parents' rectangles) does: stretched and corner-anchored levels, a plain
    // object without a rectangle in between, and an element moved through its transform.
    std::vector<RectTransform*> rects;
    SceneObject* parent = nullptr;
    for (int depth = 0; depth < 6; ++depth) {
        SceneObject& o = Element("level" + std::to_string(depth), parent, {7.5f * depth, -3.0f * depth}, {300, 200});
        auto& r = *o.GetComponent<RectTransform>();
        if (depth % 2 == 1) r.Stretch(12);
        if (depth == 4) r.anchorMin = {0.25f, 0}, r.anchorMax = {1, 0.5f}, r.pivot = {0, 1};
        rects.push_back(&r);
        parent = &o;
        if (depth == 2) parent = &world.Create("plain", o);
    }
    SceneObject& leaf = Element("leaf", parent, {5, 5}, {40, 40});
    auto& leafRect = *leaf.GetComponent<RectTransform>();
    leafRect.anchorMin = leafRect.anchorMax = {1, 1};
    rects.push_back(&leafRect);

    // Sizes and anchors change above, the screen changes, the leaf is moved by hand; then one refresh.
    rects[0]->sizeDelta = {640, 420};
    rects[3]->anchorMin = {0.1f, 0.2f};
    leaf.transform().SetLocalPosition(Vec3(11, -4, 0));
    Screen::SetSize(720, 1280);
    Canvas::RefreshAll();

    std::vector<Vec3> refreshed;
    for (RectTransform* r : rects) refreshed.push_back(r->transform().localPosition());
    for (RectTransform* r : rects) r->Layout();  // each on its own again: nothing may move
    for (size_t i = 0; i < rects.size(); ++i) EXPECT_EQ(rects[i]->transform().localPosition(), refreshed[i]) << i;
    // The hand-set position stays, measured from the parent's top right corner.
    EXPECT_EQ(leaf.transform().localPosition(), Vec3(11, -4, 0));
    EXPECT_EQ(leafRect.anchoredPosition(), Vec2(11, -4) - rects[5]->rect().max());
}

TEST_F(UiTest, HiddenPanelsArePlacedAtTheFrameStartAndAPanelShownMidFrameDrawsInItsPlace) {
    // The drawing pass lays out only what is shown; the frame's refresh places hidden panels too, so that
    // code reads a hidden panel's places as they will be shown.
    SceneObject& hud = Element("hud", nullptr, {0, 0}, {300, 100});
    hud.GetComponent<RectTransform>()->anchorMin = hud.GetComponent<RectTransform>()->anchorMax = {1, 1};
    hud.AddComponent<Image>();
    SceneObject& panel = Element("panel", nullptr, {0, 0}, {400, 400});
    SceneObject& badge = Element("badge", &panel, {-20, -20}, {60, 60});
    auto& badgeRect = *badge.GetComponent<RectTransform>();
    badgeRect.anchorMin = badgeRect.anchorMax = {1, 1};
    badge.AddComponent<Image>();
    panel.SetActive(false);
    std::vector<UiQuad> quads;
    GatherUi(quads);

    const auto placedAlone = [](RectTransform& r) {  // where laying the element out on its own puts it
        const Vec3 before = r.transform().localPosition();
        r.Layout();
        const Vec3 alone = r.transform().localPosition();
        r.transform().SetLocalPosition(before);
        return alone;
    };
    Screen::SetSize(720, 1280);
    panel.GetComponent<RectTransform>()->sizeDelta = {500, 300};
    Canvas::RefreshAll();
    EXPECT_EQ(badge.transform().localPosition(), placedAlone(badgeRect));

    // The screen changes again mid-frame, the panel grows and is shown: it draws where it now belongs, as
    // does what was shown all along.
    Screen::SetSize(1080, 1920);
    panel.GetComponent<RectTransform>()->sizeDelta = {600, 200};
    panel.SetActive(true);
    quads.clear();
    GatherUi(quads);
    ASSERT_EQ(quads.size(), 2u);
    RectTransform& hudRect = *hud.GetComponent<RectTransform>();
    EXPECT_EQ(hudRect.transform().localPosition(), placedAlone(hudRect));
    EXPECT_EQ(badge.transform().localPosition(), placedAlone(badgeRect));
    Vec2 centre, size;
    float rotation = 0;
    badgeRect.ScreenPlacement(centre, size, rotation);
    EXPECT_EQ(quads[1].center, centre);
}

TEST_F(UiTest, AnElementThatBecomesACanvasPlacesItselfAndOneThatStopsBeingOneIsLaidOutAgain) {
    // The element had its rectangle first; the canvas added after it places it (at the screen's centre)
    // whatever its anchored position says, and once the canvas is gone the anchored position places it.
    SceneObject& inner = Element("inner", nullptr, {30, 40}, {100, 100});
    RectTransform& rect = *inner.GetComponent<RectTransform>();
    Canvas& innerCanvas = inner.AddComponent<Canvas>();
    Canvas::RefreshAll();
    rect.SetAnchoredPosition({10, 20});
    EXPECT_EQ(inner.transform().localPosition(), Vec3(270, 480, 0));
    Destroy(innerCanvas);
    world.Step();
    rect.SetAnchoredPosition({30, 40});
    EXPECT_EQ(inner.transform().localPosition(), Vec3(30, 40, 0));
    Canvas::RefreshAll();
    EXPECT_EQ(inner.transform().localPosition(), Vec3(30, 40, 0));
}

TEST_F(UiTest, AnAnchoredPositionSetAfterTheTransformWasMovedDirectlyTakesEffect) {
    SceneObject& badge = Element("badge", nullptr, {0, 0}, {50, 50});
    RectTransform& rect = *badge.GetComponent<RectTransform>();
    badge.transform().SetLocalPosition(Vec3(70, 80, 0));  // a tween or a drag moved it
    EXPECT_EQ(rect.anchoredPosition(), Vec2(70, 80));
    rect.SetAnchoredPosition({-15, 25});
    EXPECT_EQ(badge.transform().localPosition(), Vec3(-15, 25, 0));
    Canvas::RefreshAll();
    EXPECT_EQ(badge.transform().localPosition(), Vec3(-15, 25, 0));
}

TEST_F(UiTest, GatherDrawsInHierarchyOrderWithGroupOpacityAndFill) {
    SceneObject& panel = Element("panel", nullptr, {0, 0}, {400, 400});
    auto& bg = panel.AddComponent<Image>();
    bg.sprite = Sprite::Rounded(24, 4);
    auto& group = panel.AddComponent<GroupFader>();
    group.alpha = 0.5f;
    SceneObject& bar = Element("bar", &panel, {0, 0}, {300, 40});
    auto& img = bar.AddComponent<Image>();
    img.type = ImageType::Filled;
    img.SetFillAmount(0.25f);
    img.color = {1, 0, 0, 1};
    SceneObject& hidden = Element("hidden", &panel, {0, 0}, {10, 10});
    hidden.AddComponent<Image>();
    hidden.SetActive(false);

    std::vector<UiQuad> quads;
    GatherUi(quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].shape, UiShape::RoundedRect);
    EXPECT_FLOAT_EQ(quads[0].radius, 12);  // canvas units to pixels
    EXPECT_EQ(quads[0].size, Vec2(200, 200));
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);
    EXPECT_EQ(quads[1].fill, UiFill::Horizontal);
    EXPECT_FLOAT_EQ(quads[1].fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.5f);

    group.alpha = 0;
    quads.clear();
    GatherUi(quads);
    EXPECT_TRUE(quads.empty());
}

TEST_F(UiTest, ATapClicksTheTopMostButtonOnlyAndRespectsInteractability) {
    int below = 0, above = 0;
    MakeButton("below", {0, 0}, &below);
    Button& top = MakeButton("above", {0, 0}, &above);
    Vec2 centre(270, 480);
    Tap(centre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    top.SetInteractable(false);  // still blocks what is behind it
    Tap(centre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    top.sceneObject().SetActive(false);
    Tap(centre);
    EXPECT_EQ(below, 1);

    // A touch that slides off before lifting is no click.
    InputInjector::TouchDown(0, centre);
    world.Step();
    InputInjector::TouchMove(0, {10, 10});
    world.Step();
    InputInjector::TouchUp(0);
    world.Step();
    EXPECT_EQ(below, 1);
}

TEST_F(UiTest, SwitchedOffDispatcherOrNonInteractableGroupStopsClicks) {
    int clicks = 0;
    Button& b = MakeButton("b", {0, 0}, &clicks);
    InputDispatcher::current()->SetEnabled(false);
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);
    InputDispatcher::current()->SetEnabled(true);
    auto& group = b.sceneObject().AddComponent<GroupFader>();
    group.interactable = false;
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);
    group.interactable = true;
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(InputDispatcher::Raycast({5, 5}), nullptr);  // empty screen: the touch reaches the world
}

TEST_F(UiTest, SliderFollowsTheFingerAndNotifies) {
    SceneObject& o = Element("slider", nullptr, {0, 0}, {400, 40});
    o.AddComponent<Image>();
    auto& s = o.AddComponent<Slider>();
    SceneObject& fill = world.Create("fill", o);
    s.fillRect = Ref<RectTransform>(fill.AddComponent<RectTransform>());
    float heard = -1;
    s.onValueChanged.AddListener([&](float v) { heard = v; });
    // The slider spans 200 pixels centred on x 270: 220 is a quarter of the way.
    InputInjector::TouchDown(0, {220, 480});
    world.Step();
    EXPECT_NEAR(s.value(), 0.25f, 1e-4);
    InputInjector::TouchMove(0, {400, 480});
    world.Step();
    EXPECT_FLOAT_EQ(s.value(), 1);
    EXPECT_FLOAT_EQ(heard, 1);
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 1);
    InputInjector::TouchUp(0);
    world.Step();
    s.wholeNumbers = true;
    s.maxValue = 10;
    s.SetValue(3.4f);
    EXPECT_FLOAT_EQ(s.value(), 3);
}

TEST_F(UiTest, FloatingJoystickReportsDirectionWithinItsRadius) {
    SceneObject& zone = Element("zone", nullptr, {0, 0}, {1080, 1920});
    zone.AddComponent<Image>().color.a = 0;
    auto& stick = zone.AddComponent<Joystick>();
    SceneObject& base = Element("base", &zone, {0, 0}, {200, 200});
    base.AddComponent<Image>().sprite = Sprite::Disc();
    SceneObject& knob = Element("knob", &base, {0, 0}, {80, 80});
    knob.AddComponent<Image>().sprite = Sprite::Disc();
    stick.background = Ref<RectTransform>(base.GetComponent<RectTransform>());
    stick.handle = Ref<RectTransform>(knob.GetComponent<RectTransform>());
    world.Step();
    EXPECT_FALSE(base.activeSelf());

    InputInjector::TouchDown(0, {100, 100});
    world.Step();
    EXPECT_TRUE(base.activeSelf());
    EXPECT_EQ(Vec2(base.transform().position()), Vec2(100, 100));
    // The base's radius is 100 canvas units = 50 pixels: 25 pixels right is half way.
    InputInjector::TouchMove(0, {125, 100});
    world.Step();
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-3);
    EXPECT_NEAR(stick.Vertical(), 0, 1e-3);
    InputInjector::TouchMove(0, {100, 400});
    world.Step();
    EXPECT_NEAR(stick.Vertical(), 1, 1e-3);  // clamped to the rim
    InputInjector::TouchUp(0);
    world.Step();
    EXPECT_EQ(stick.Direction(), Vec2(0, 0));
    EXPECT_FALSE(base.activeSelf());
}

TEST_F(UiTest, LabelsLayOutTextAndCacheTheLayout) {
    SceneObject& o = Element("label", nullptr, {0, 0}, {600, 100});
    auto& label = o.AddComponent<Label>();
    label.SetText("LEVEL 12");
    label.outlineWidth = 4;
    std::vector<UiQuad> quads;
    GatherUi(quads);
    ASSERT_EQ(quads.size(), 7u);  // the space draws nothing
    EXPECT_EQ(quads[0].shape, UiShape::Glyph);
    EXPECT_FLOAT_EQ(quads[0].outlineWidth, 2);
    EXPECT_LT(quads[0].center.x, quads[6].center.x);
    UiTweens::Fade(label, 0, 0.5f);
    world.StepSeconds(0.6f);
    quads.clear();
    GatherUi(quads);
    EXPECT_TRUE(quads.empty());
}

TEST_F(UiTest, UiTweensMoveFillAndFade) {
    SceneObject& o = Element("bar", nullptr, {0, 0}, {100, 10});
    auto& img = o.AddComponent<Image>();
    img.type = ImageType::Filled;
    img.SetFillAmount(0);
    auto& group = o.AddComponent<GroupFader>();
    auto& r = *o.GetComponent<RectTransform>();
    UiTweens::FillAmount(img, 0.8f, 0.4f);
    UiTweens::Fade(group, 0, 0.4f);
    UiTweens::AnchoredX(r, 300, 0.4f);
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(img.fillAmount, 0.8f);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_FLOAT_EQ(r.anchoredPosition().x, 300);
}

TEST_F(UiTest, ShineSweepsOnlyWhilePlaying) {
    SceneObject& o = Element("buy", nullptr, {0, 0}, {300, 120});
    o.AddComponent<Image>();
    auto& shine = o.AddComponent<ShineEffect>();
    world.StepSeconds(0.3f);
    std::vector<UiQuad> quads;
    GatherUi(quads);
    EXPECT_EQ(quads.size(), 2u);
    EXPECT_NE(quads[1].clipRect, Vec4(0));
    shine.play = false;
    world.Step();
    quads.clear();
    GatherUi(quads);
    EXPECT_EQ(quads.size(), 1u);
}

// The UI motion components: each animates its element from its own engine steps; the pulse and the
// wiggle go back to rest when stopped, the fades and flip-books hide their objects at the end, and the
// click bounce holds the button's action (and every other button) until it is over.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Harness.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDispatcher.h"
#include "platform/ui/RectTransform.h"
#include "ui/ButtonClickTween.h"
#include "ui/CanvasGroubAlphaAnim.h"
#include "ui/UIExpand.h"
#include "ui/UIMoveHorizontal.h"
#include "ui/UIPulsingEffect.h"
#include "ui/UIRotateScale.h"
#include "ui/UIShaker.h"
#include "ui/UITextureAnimate.h"
#include "ui/UI_ConstantFlash.h"
#include "ui/UI_FlashEffect.h"

namespace {
using namespace engine;
using testing_support::TestWorld;

// Euler angles come back as 0 to 360, so a small turn to the left reads as nearly a full circle.
// Anything above 180 is shifted down by 360: 350 becomes -10, while 180 stays 180. Without this,
// checks near zero would fail on the negative side.
float ZAngle(const Transform& t) {
    float z = t.localEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

TEST(UIPulsingEffect, PulsesOnRealTimeBetweenOneAndItsPeakRestsAndSnapsBackWhenHidden) {
    TestWorld world;
    SceneObject& o = world.Create("Pulse");
    // The component is added while its object is off and the object is switched on only after the
    // fields are set, so the enabling sees the test's values and not the defaults. Most tests
    // below follow this order.
    o.SetActive(false);
    auto& pulse = o.AddComponent<UIPulsingEffect>();
    pulse.duration = 1;
    pulse.delay = 0.5f;
    o.SetActive(true);
    world.StepSeconds(0.6f);
    EXPECT_EQ(o.transform().localScale().x, 1);  // not started automatically: still

    // From here one pulse lasts 1 s and the rest 0.5 s. The peak of 1.15 comes at 0.5 s, the scale
    // is back to 1 at 1 s, 1.4 s is still in the rest, and 1.75 s is a quarter second into the
    // second pulse.
    pulse.StartEffect();
    Time::SetTimeScale(0);  // a paused game does not stop it
    world.StepSeconds(0.5f);
    EXPECT_NEAR(o.transform().localScale().x, 1.15f, 0.01f);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(o.transform().localScale().x, 1, 0.01f);
    world.StepSeconds(0.4f);  // resting
    EXPECT_NEAR(o.transform().localScale().x, 1, 1e-4f);
    world.StepSeconds(0.35f);  // the next pulse
    EXPECT_GT(o.transform().localScale().x, 1.03f);
    Time::SetTimeScale(1);

    // Hidden in the middle of a pulse. No step runs before the check, so the scale has to be
    // restored by the hiding itself, or the object would come back enlarged.
    o.SetActive(false);
    EXPECT_EQ(o.transform().localScale().x, 1);
}

TEST(UIShaker, WigglesFromItsFirstAngleToItsSecondAndBackToRest) {
    TestWorld world;
    SceneObject& o = world.Create("Wiggle");
    o.SetActive(false);
    auto& shaker = o.AddComponent<UIShaker>();
    shaker.duration = 0.4f;
    shaker.delay = 1;
    shaker.fromAngle = -10;
    shaker.toAngle = 10;
    shaker.startAutomaticly = true;
    o.SetActive(true);
    // The swing of 0.4 s splits into a quarter out to -10, a half across to 10 and a quarter home,
    // so the checks fall at 0.1, 0.3 and 0.4 s.
    world.StepSeconds(0.1f);
    EXPECT_NEAR(ZAngle(o.transform()), -10, 0.5f);
    world.StepSeconds(0.2f);
    EXPECT_NEAR(ZAngle(o.transform()), 10, 0.5f);
    world.StepSeconds(0.1f);
    EXPECT_NEAR(ZAngle(o.transform()), 0, 0.5f);
    world.StepSeconds(0.2f);  // past the middle of the swing again
    shaker.PauseEffect();
    EXPECT_NEAR(ZAngle(o.transform()), 0, 1e-3f);
}

TEST(UIRotateScale, SpinsInFromNothingSlowingToAStop) {
    TestWorld world;
    SceneObject& o = world.Create("Spin");
    o.AddComponent<RectTransform>();
    auto& image = o.AddComponent<Image>();
    o.SetActive(false);
    auto& spin = o.AddComponent<UIRotateScale>();
    spin.image = image;
    spin.duration = 1.2f;  // 250 × 1.2² = 360 degrees in all
    o.SetActive(true);
    // Half of the 1.2 s. The scale grows evenly and stands at 0.5, while the turn slows down and
    // has already covered 1 - 0.5 × 0.5 = 0.75 of its way.
    world.StepSeconds(0.6f);
    EXPECT_NEAR(o.transform().localScale().x, 0.5f, 0.03f);
    EXPECT_NEAR(ZAngle(o.transform()), -90, 8);  // three quarters of the turn: 270°, read as -90
    // Brings the total to 1.6 s, beyond the 1.2 s duration, so the angle read next must be final;
    // the exact comparison after another half second catches even a slow creep.
    world.StepSeconds(1);
    const Vec3 end = o.transform().localEulerAngles();
    world.StepSeconds(0.5f);
    EXPECT_EQ(o.transform().localEulerAngles(), end);  // stopped
    EXPECT_NEAR(std::abs(ZAngle(o.transform())), 0, 6);  // a whole turn, give or take the frames
}

TEST(UIExpand, BreathesFromItsRestSizeAndLeavesTheScaleAloneWhileItMayNot) {
    TestWorld world;
    SceneObject& o = world.Create("Expand");
    // The rest size is 2 and not the usual 1, and is set before the component wakes, so an
    // animation that assumed a rest of 1 would be caught.
    o.transform().SetLocalScale(Vec3(2));
    o.SetActive(false);
    auto& expand = o.AddComponent<UIExpand>();
    expand.duration = 0.5f;
    expand.delay = 0.5f;
    expand.toSize = Vec3(3);
    o.SetActive(true);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(o.transform().localScale().x, 3, 0.01f);
    // Holding the effect freezes the scale but not its clock. After 0.25 s held and 0.1 s
    // released, 0.35 of the 0.5 s way back has passed, giving about 3 - 0.7 = 2.3. Had the clock
    // stopped too, the scale would still be near 2.8.
    expand.canExpand = false;
    world.StepSeconds(0.25f);
    EXPECT_NEAR(o.transform().localScale().x, 3, 0.01f);
    expand.canExpand = true;
    world.StepSeconds(0.1f);  // time ran on: most of the way back to 2
    EXPECT_LT(o.transform().localScale().x, 2.35f);
}

TEST(UIMoveHorizontal, DriftsBetweenItsEndsStartingTowardTheFarSide) {
    struct Case {
        float startX;
        float firstDirection;
    };
    // An element placed out to the right at 400 must set off to the left, and one at the middle to
    // the right.
    for (Case c : {Case{400, -1}, Case{0, 1}}) {
        SCOPED_TRACE(c.startX);
        TestWorld world;
        SceneObject& o = world.Create("Drift");
        auto& rect = o.AddComponent<RectTransform>();
        o.transform().SetLocalPosition({c.startX, 0, 0});
        o.SetActive(false);
        auto& move = o.AddComponent<UIMoveHorizontal>();
        move.rectTransform = rect;
        move.speed = 500;
        o.SetActive(true);
        world.Step(2);
        // Compares two yes/no answers: whether the element moved left, and whether it should have.
        EXPECT_EQ(o.transform().localPosition().x < c.startX, c.firstDirection < 0);
    }
    TestWorld world;
    SceneObject& o = world.Create("Drift");
    auto& move = o.AddComponent<UIMoveHorizontal>();
    move.rectTransform = o.AddComponent<RectTransform>();
    move.speed = 650;
    // Here the component was added to an active object, so switching it off and on enables it
    // again with the rectangle and the speed in place.
    o.SetActive(false);
    o.SetActive(true);
    float highest = 0, lowest = 0;
    // The whole path is 325 out plus 650 back, 975 units, which is 1.5 s × 650. One frame covers
    // about 5.4 units, so the tolerance of 12 allows an overshoot of roughly two frames.
    for (int i = 0; i < 180; ++i) {  // 1.5 s at 650 units a second: out to 325, back to -325
        world.Step();
        highest = std::max(highest, o.transform().localPosition().x);
        lowest = std::min(lowest, o.transform().localPosition().x);
    }
    EXPECT_NEAR(highest, 325, 12);
    EXPECT_NEAR(lowest, -325, 12);
}

TEST(UiFlashes, AFlashEffectFlashesOnceAndHidesAndAConstantFlashSwingsBetweenItsTwoOpacities) {
    TestWorld world;
    SceneObject& once = world.Create("Once");
    auto& group = once.AddComponent<GroupFader>();
    once.SetActive(false);
    once.AddComponent<UI_FlashEffect>().canvasGroup = group;
    for (int showing = 0; showing < 2; ++showing) {  // shown again, it flashes again
        once.SetActive(true);
        // Taken anew for each showing, because the flash has to last its 0.4 s from the moment the
        // object appears, the second time as well as the first.
        const float shownAt = Time::time();
        world.StepSeconds(0.2f);
        EXPECT_GT(group.alpha, 0.9f);
        ASSERT_TRUE(world.StepUntil([&] { return !once.activeSelf(); }, 1));
        EXPECT_NEAR(Time::time() - shownAt, 0.4f, 0.04f);
    }

    SceneObject& steady = world.Create("Steady");
    auto& fader = steady.AddComponent<GroupFader>();
    steady.AddComponent<UI_ConstantFlash>().canvasGroup = fader;
    // Quarter-second samples catch the opacity on its way down, at its low end of 0.4 and on its
    // way up through the same 0.65. The object stays shown throughout, unlike the single flash
    // above.
    world.StepSeconds(0.25f);
    EXPECT_NEAR(fader.alpha, 0.65f, 0.03f);
    world.StepSeconds(0.25f);
    EXPECT_NEAR(fader.alpha, 0.4f, 0.04f);
    world.StepSeconds(0.25f);
    EXPECT_NEAR(fader.alpha, 0.65f, 0.04f);
}

TEST(UITextureAnimate, ShowsTheNextSpriteEveryFrameFadingAndCarriesOnWhereItStopped) {
    TestWorld world;
    SceneObject& o = world.Create("Book");
    o.AddComponent<RectTransform>();
    auto& image = o.AddComponent<Image>();
    o.SetActive(false);
    auto& book = o.AddComponent<UITextureAnimate>();
    book.image = image;
    book.duration = 0.1f;
    for (IconId icon : {IconId::Coin, IconId::Hand, IconId::Lock, IconId::Gear}) book.sprites.push_back(Sprite::Of(icon));
    o.SetActive(true);
    // Read before any step: the first sprite is set by the showing itself, and each step then
    // moves on by one.
    EXPECT_EQ(image.sprite.icon, IconId::Coin);
    world.Step();
    EXPECT_EQ(image.sprite.icon, IconId::Hand);
    // A tenth of a second is about 12 frames for only four sprites, so the index has to wrap
    // around several times before the object hides.
    ASSERT_TRUE(world.StepUntil([&] { return !o.activeSelf(); }, 1));
    EXPECT_LT(image.color.a, 0.25f);
    // The position is kept while the object is hidden, so the next showing opens on this sprite
    // and does not go back to the first by rule.
    const int next = book.currentNumber;
    o.SetActive(true);
    EXPECT_EQ(image.sprite.icon, book.sprites[size_t(next)].icon);

    // No image and no sprites are set. Wrapping an index over an empty list, or hiding at the end
    // of a fade that has nothing to show, would break this.
    SceneObject& empty = world.Create("Empty");
    empty.SetActive(false);
    empty.AddComponent<UITextureAnimate>();
    empty.SetActive(true);
    world.StepSeconds(2);
    EXPECT_TRUE(empty.activeSelf());  // nothing to show: it does nothing
}

TEST(CanvasGroubAlphaAnim, FadesInWhenShownAndAFadeOutThatDisappearsHidesItsObject) {
    TestWorld world;
    SceneObject& panel = world.Create("Panel");
    auto& group = panel.AddComponent<GroupFader>();
    panel.SetActive(false);
    auto& fade = panel.AddComponent<CanvasGroubAlphaAnim>();  // finds the group beside it
    panel.SetActive(true);
    // The opacity drops to 0 on the showing itself, before a step, so the panel does not appear at
    // full strength for a frame.
    EXPECT_EQ(group.alpha, 0);
    world.StepSeconds(0.25f);
    EXPECT_NEAR(group.alpha, 0.5f, 0.05f);
    // 0.65 s in all, past the half-second fade, so the opacity must have stopped at exactly 1.
    world.StepSeconds(0.4f);
    EXPECT_EQ(group.alpha, 1);

    // The argument asks for the object to be switched off at the end. At 0.4 s the panel must
    // still be active, and when it does go its opacity has reached exactly 0.
    fade.FadeOut(true);
    world.StepSeconds(0.4f);
    EXPECT_TRUE(panel.activeSelf());
    ASSERT_TRUE(world.StepUntil([&] { return !panel.activeSelf(); }, 1));
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(fade.ReturnCanvasGroup(), &group);
}

TEST(ButtonClickTween, TheButtonActsOnceTheBounceIsOverAndNoButtonReactsMeanwhile) {
    TestWorld world;
    auto& dispatcher = world.Create("EventSystem").AddComponent<InputDispatcher>();
    SceneObject& o = world.Create("Button");
    o.AddComponent<RectTransform>();
    o.AddComponent<Image>();
    auto& button = o.AddComponent<Button>();
    auto& bounce = o.AddComponent<ButtonClickTween>();
    bounce.duration = 0.2f;
    int clicks = 0;
    float clickedAt = 0;
    // The listener hangs on the bounce's own event and not on the button's: the button's click
    // only starts the bounce, which raises this event when it ends.
    bounce.onClick.AddListener([&] {
        ++clicks;
        clickedAt = Time::time();
    });

    const float pressedAt = Time::time();
    button.Click();
    // The dispatcher is off at once, without a step, so a second touch in the same frame cannot
    // reach another button.
    EXPECT_FALSE(dispatcher.enabled());
    world.StepSeconds(0.1f);
    EXPECT_LT(o.transform().localScale().x, 0.95f);
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(world.StepUntil([&] { return clicks > 0; }, 1));
    EXPECT_NEAR(clickedAt - pressedAt, 0.2f, 0.03f);
    EXPECT_EQ(clicks, 1);
    // The block has to be lifted again by the time the action has run, or the screen would stay
    // deaf to touches.
    EXPECT_TRUE(dispatcher.enabled());
    EXPECT_NEAR(o.transform().localScale().x, 1, 1e-4f);

    // With blocking off the same click must leave the dispatcher running from the start of the
    // bounce.
    bounce.blockUI = false;
    button.Click();
    EXPECT_TRUE(dispatcher.enabled());
}

}  // namespace

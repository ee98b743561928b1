// The tutorial overlays: the move tutorial's hand and its fading, pulsing overlay with the dismiss, the
// swipe hand and its flashes, the hint that flashes and goes, and the hand on a looping path.
#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "platform/Time.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/Hand_PathTutorial.h"
#include "ui/HintAnimateCanvas.h"
#include "ui/SwipeHintImage.h"
#include "ui/Tutorial_UI.h"

namespace {
using namespace engine;
using testing_support::TestWorld;

// A move tutorial with three waypoints along x: 100, 200, 300.
struct MoveTutorial {
    MoveTutorial() {
        overlay.SetActive(false);
        for (float x : {100.0f, 200.0f, 300.0f}) world.Create("Point", points).transform().SetPosition({x, 0, 0});
        tutorial.canvasGroup = group;
        tutorial.handImage = Ref<Transform>(hand.transform());
        tutorial.pointsHolder = Ref<Transform>(points.transform());
        group.alpha = 0;
    }
    TestWorld world;
    SceneObject& overlay = world.Create("Tutorial");
    GroupFader& group = overlay.AddComponent<GroupFader>();
    SceneObject& points = world.Create("Points", overlay);
    SceneObject& hand = world.Create("Hand", overlay);
    Tutorial_UI& tutorial = overlay.AddComponent<Tutorial_UI>();
};

TEST(Tutorial_UI, TheHandGoesRoundItsWaypointsWhileTheOverlayWaitsFadesInAndPulses) {
    MoveTutorial t;
    t.overlay.SetActive(true);
    t.world.StepSeconds(0.5f);
    EXPECT_NEAR(t.hand.transform().position().x, 100, 0.5f);
    t.world.StepSeconds(0.5f);
    EXPECT_NEAR(t.hand.transform().position().x, 200, 0.5f);
    EXPECT_EQ(t.group.alpha, 0);  // untouched during the first 1.5 s
    t.world.StepSeconds(0.5f);
    EXPECT_NEAR(t.hand.transform().position().x, 300, 0.5f);
    t.world.StepSeconds(0.3f);  // half-way through the fade in, and the hand on its way back to the first
    EXPECT_NEAR(t.group.alpha, 0.5f, 0.06f);
    EXPECT_NEAR(t.hand.transform().position().x, 300 - 200 * 0.6f, 4);
    t.world.StepSeconds(0.3f + 0.65f);  // faded in, then down to 0.5
    EXPECT_NEAR(t.group.alpha, 0.5f, 0.06f);
    t.world.StepSeconds(0.65f);
    EXPECT_NEAR(t.group.alpha, 1, 0.06f);
}

TEST(Tutorial_UI, TheButtonDuringTheWaitStopsTouchesAtOnceAndFadesFromOneToNothing) {
    MoveTutorial t;
    t.overlay.SetActive(true);
    t.world.StepSeconds(0.5f);
    t.tutorial.OnTutorialButtonPressed();
    EXPECT_FALSE(t.group.blocksRaycasts);
    t.world.Step();
    EXPECT_GT(t.group.alpha, 0.95f);  // from 1, whatever the overlay showed
    t.world.StepSeconds(0.85f);
    ASSERT_TRUE(t.world.StepUntil([&] { return !t.overlay.activeSelf(); }, 1));
    EXPECT_LT(t.group.alpha, 0.05f);

    // Shown again (the next level), it starts over and takes its dismissing tap again.
    t.overlay.SetActive(true);
    EXPECT_TRUE(t.group.blocksRaycasts);
    t.world.StepSeconds(1);
    EXPECT_LT(t.group.alpha, 0.05f);
}

TEST(Tutorial_UI, WithNoWaypointsTheHandWaits) {
    MoveTutorial t;
    for (int i = t.points.transform().childCount() - 1; i >= 0; --i)
        Destroy(t.points.transform().GetChild(i).sceneObject());
    t.world.Step();
    t.hand.transform().SetPosition({7, 8, 0});
    t.overlay.SetActive(true);
    t.world.StepSeconds(1);
    EXPECT_EQ(t.hand.transform().position(), Vec3(7, 8, 0));
}

struct Swipe {
    Swipe() {
        hand.AddComponent<RectTransform>();
        image.color = {1, 1, 1, 0.3f};
        hint.targetImgRect = image;
    }
    Vec2 At() { return hand.GetComponent<RectTransform>()->anchoredPosition(); }
    TestWorld world;
    SceneObject& hand = world.Create("Hand");
    Image& image = hand.AddComponent<Image>();
    SwipeHintImage& hint = world.Create("Hint").AddComponent<SwipeHintImage>();
};

TEST(SwipeHintImage, ASwipeAppearsMovesAndVanishesOverAndOverAndTheLastOperationWins) {
    Swipe s;
    s.hint.SwipeUp();
    s.hint.SwipeLeft();  // within the same frame: only the left swipe runs
    s.world.StepSeconds(0.3f);
    EXPECT_NEAR(s.image.color.a, 0.75f, 0.01f);
    EXPECT_NEAR(s.hand.transform().localScale().x, 1, 0.01f);
    s.world.StepSeconds(0.75f);
    EXPECT_NEAR(s.At().x, -125, 0.5f);
    EXPECT_NEAR(s.At().y, 0, 1e-3f);
    s.world.StepSeconds(0.3f + 1.0f / 60);  // (the swipe began a frame late: its first step ran at the call)
    EXPECT_NEAR(s.image.color.a, 0, 0.01f);
    EXPECT_NEAR(s.hand.transform().localScale().x, 1.3f, 0.01f);
    s.world.StepSeconds(0.22f);  // back at the start for the next round
    EXPECT_NEAR(s.At().x, 125, 0.5f);
}

TEST(SwipeHintImage, FlashesEndTransparentStopHandHidesOnlyAfterARoutineAndZeroFlashesStartNone) {
    Swipe s;
    s.hint.StopHand();  // never started: nothing changes
    EXPECT_NEAR(s.image.color.a, 0.3f, 1e-4f);

    s.hint.ChangeHandPos({40, 50, 0}, 0);
    EXPECT_NEAR(s.image.color.a, 0.75f, 1e-4f);  // shown, and no flash fades it
    EXPECT_EQ(s.hand.transform().position(), Vec3(40, 50, 0));  // no camera: the point is the screen point
    s.world.StepSeconds(0.5f);
    EXPECT_NEAR(s.image.color.a, 0.75f, 1e-4f);

    s.hint.ChangeHandPos({0, 0, 0}, 2);
    s.world.StepSeconds(0.25f);
    EXPECT_NEAR(s.image.color.a, 0.75f * 0.5f, 0.05f);
    ASSERT_TRUE(s.world.StepUntil([&] { return s.image.color.a == 0; }, 1));
    s.world.StepSeconds(2 * 1.15f);
    EXPECT_EQ(s.image.color.a, 0);  // two flashes, then it ends transparent

    s.image.color = {1, 1, 1, 0.75f};
    s.hint.SwipeDown();
    s.world.StepSeconds(0.5f);
    s.hint.StopHand();
    const Vec2 stoppedAt = s.At();
    s.world.StepSeconds(0.5f);
    EXPECT_EQ(s.image.color.a, 0);
    EXPECT_EQ(s.At(), stoppedAt);
}

TEST(HintAnimateCanvas, PulsesFourTimesFadesAndGoesAboutThreePointEightSecondsLater) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        TestWorld world;
        SceneObject& holder = world.Create("Holder");
        holder.SetActive(false);
        auto& group = holder.AddComponent<GroupFader>();
        auto& hint = holder.AddComponent<HintAnimateCanvas>();
        hint.canvasGroup = group;
        hint.destroyObj = destroy;
        const Ref<SceneObject> ref(holder);
        holder.SetActive(true);
        const float shownAt = Time::time();
        world.StepSeconds(0.4f);
        EXPECT_NEAR(group.alpha, 0.6f, 0.03f);
        ASSERT_TRUE(world.StepUntil([&] { return !ref || !ref->activeSelf(); }, 6));
        EXPECT_NEAR(Time::time() - shownAt, 3.8f, 0.15f);
        world.Step();
        EXPECT_EQ(!ref, destroy);
    }
}

TEST(Hand_PathTutorial, FollowsItsPathSixTimesAndStaysAtTheLastWaypoint) {
    TestWorld world;
    SceneObject& hand = world.Create("Hand");
    auto& path = world.Create("Path").AddComponent<Hand_PathTutorial>();
    path.imageTrans = Ref<Transform>(hand.transform());
    for (Vec3 p : {Vec3(100, 0, 0), Vec3(100, 100, 0), Vec3(0, 100, 0)}) {
        SceneObject& point = world.Create("Point");
        point.transform().SetPosition(p);
        path.points.emplace_back(point.transform());
    }
    world.StepSeconds(1.9f);
    EXPECT_LT(glm::distance(hand.transform().position(), Vec3(0, 100, 0)), 30);
    world.StepSeconds(0.2f);  // the second pass starts over from where the first began
    EXPECT_LT(glm::distance(hand.transform().position(), Vec3(0, 0, 0)), 40);
    world.StepSeconds(12);
    EXPECT_NEAR(glm::distance(hand.transform().position(), Vec3(0, 100, 0)), 0, 1e-3f);
}

}  // namespace

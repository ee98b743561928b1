// The HUD widgets: the three-layer value bar, the level-step images, the prize popup, the slider-following
// image, the prompt switcher, the map marker, the stick's colours and the rate button.
#include <gtest/gtest.h>

#include "audio/Vibration.h"
#include "platform/Harness.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/services/FakeServices.h"
#include "ui/FortuneWheelSliderImage.h"
#include "ui/HealthSlider.h"
#include "ui/JoyStickHolder.h"
#include "ui/MiniMap.h"
#include "ui/PrizeUIObject.h"
#include "ui/Rateus_Button.h"
#include "ui/StartButton.h"
#include "ui/UILevelProgress.h"

namespace {
using namespace engine;
using testing_support::TestWorld;

// A bar with three layers as children. Members are initialised in declaration order before the
// constructor body runs, so world must come first, and the null layer pointers are filled in by
// the loop. The layers start at y 0.5 and z 2 so that a test can see those axes change.
struct Bar {
    Bar() {
        for (auto* layer : {&front, &middle, &back}) {
            *layer = &world.Create("Layer", object);
            (*layer)->transform().SetLocalScale({1, 0.5f, 2});
        }
        bar.mainHealthSlider = Ref<Transform>(front->transform());
        bar.secondSlider = Ref<Transform>(middle->transform());
        bar.thirdSlider = Ref<Transform>(back->transform());
    }
    // The x scale stands for the length: a value of 0.4 ends as a layer scaled to 0.4 along x.
    float Length(SceneObject* layer) const { return layer->transform().localScale().x; }
    TestWorld world;
    SceneObject& object = world.Create("Bar");
    HealthSlider& bar = object.AddComponent<HealthSlider>();
    SceneObject *front = nullptr, *middle = nullptr, *back = nullptr;
};

TEST(HealthSlider, TheFrontLayerArrivesFirstAndTheBackOneLastLeavingATrailingBand) {
    Bar b;
    b.bar.ChangeHealthValue(0.4f, 0);
    b.world.StepSeconds(0.3f);
    EXPECT_NEAR(b.Length(b.front), 0.4f, 1e-3f);
    // At 0.3 s the front has arrived while the middle is still more than 0.05 short. The steps
    // below bring the middle home by 0.5 s and the back by 0.75 s in total.
    EXPECT_GT(b.Length(b.middle), 0.45f);
    EXPECT_GT(b.Length(b.back), b.Length(b.middle));
    EXPECT_EQ(b.front->transform().localScale().y, 1);  // the other axes are set to 1
    b.world.StepSeconds(0.2f);
    EXPECT_NEAR(b.Length(b.middle), 0.4f, 1e-3f);
    b.world.StepSeconds(0.25f);
    EXPECT_NEAR(b.Length(b.back), 0.4f, 1e-3f);

    // A delay holds the bar; a hidden widget ignores the call, even once shown again.
    b.bar.ChangeHealthValue(1, 0.5f);
    // 0.4 s lies inside the 0.5 s delay. The next step reaches 0.9 s, which leaves 0.4 s of
    // movement, more than the 0.3 s the front needed above.
    b.world.StepSeconds(0.4f);
    EXPECT_NEAR(b.Length(b.front), 0.4f, 1e-3f);
    b.world.StepSeconds(0.5f);
    EXPECT_NEAR(b.Length(b.front), 1, 1e-3f);
    // Lets the slower layers finish too, so that no earlier movement is still running when the
    // widget is hidden.
    b.world.StepSeconds(0.5f);
    b.object.SetActive(false);
    b.bar.ChangeHealthValue(0, 0);
    b.object.SetActive(true);
    b.world.StepSeconds(1);
    EXPECT_NEAR(b.Length(b.front), 1, 1e-3f);
}

TEST(UILevelProgress, ReachedStepsTakeTheSpriteTheCurrentOneTurnsWhiteAndTheValueStaysInTheRow) {
    struct Case {
        int value;
        int reached;  // steps with activeSprite
        int lit;      // the step turned white
    };
    // The value is held to the indices 0 to 4 of the five steps, so 99 acts as 4 and -3 as 0. Only
    // steps before the current one count as reached: for 2, steps 0 and 1 take the star, while
    // step 2 turns white and keeps its lock.
    for (Case c : {Case{0, 0, 0}, Case{2, 2, 2}, Case{99, 4, 4}, Case{-3, 0, 0}}) {
        SCOPED_TRACE(c.value);
        TestWorld world;
        auto& steps = world.Create("Steps").AddComponent<UILevelProgress>();
        steps.activeSprite = Sprite::Of(IconId::Star);
        for (int i = 0; i < 5; ++i) {
            SceneObject& o = world.Create("Step");
            o.AddComponent<RectTransform>();
            Image& image = o.AddComponent<Image>();
            image.sprite = Sprite::Of(IconId::Lock);
            // Neither white nor opaque, so a step that was left alone cannot pass for the lit one.
            image.color = {0.5f, 0.5f, 0.5f, 0.5f};
            steps.levelsimages.emplace_back(image);
        }
        steps.SetImageActive(c.value);
        for (int i = 0; i < 5; ++i) {
            const Image& image = *steps.levelsimages[size_t(i)];
            EXPECT_EQ(image.sprite.icon == IconId::Star, i < c.reached) << i;
            EXPECT_EQ(image.color == Colors::kWhite, i == c.lit) << i;
        }
        // Gives the star to the remaining steps as well, including the last, which even the value
        // 99 left with its lock.
        steps.ActivateLast();
        for (const Ref<Image>& image : steps.levelsimages) EXPECT_EQ(image->sprite.icon, IconId::Star);
    }
    TestWorld world;
    world.Create("None").AddComponent<UILevelProgress>().SetImageActive(3);  // no images: nothing to light
}

TEST(PrizeUIObject, ClosingFadesThePopupAwayAndTheCloseButtonIsBackEachTimeItShows) {
    TestWorld world;
    SceneObject& popup = world.Create("Popup");
    // Hidden while its parts are wired up, so the popup is first shown inside the loop, with its
    // fields already set.
    popup.SetActive(false);
    auto& group = popup.AddComponent<GroupFader>();
    SceneObject& close = world.Create("Close", popup);
    auto& prize = popup.AddComponent<PrizeUIObject>();
    prize.winPrize = group;
    prize.closeButton = Ref<SceneObject>(close);

    // The second round starts from what the first closing left behind: a faded, non-interactable
    // group and a hidden close button. Showing the popup has to undo all three.
    for (int showing = 0; showing < 2; ++showing) {
        popup.SetActive(true);
        EXPECT_TRUE(close.activeSelf());
        EXPECT_EQ(group.alpha, 1);  // also after the first closing faded it to nothing
        EXPECT_TRUE(group.interactable);
        prize.OnCloseRewardButtonPressed();
        EXPECT_FALSE(group.interactable);
        EXPECT_FALSE(close.activeSelf());
        // Half of the fade: alpha is near 0.5 here, and the popup must then switch itself off
        // within one more second.
        world.StepSeconds(0.375f);
        EXPECT_NEAR(group.alpha, 0.5f, 0.05f);
        ASSERT_TRUE(world.StepUntil([&] { return !popup.activeSelf(); }, 1));
    }
}

TEST(HudWidgets, TheSliderImageThePromptsTheMarkerAndTheStickColours) {
    TestWorld world;
    SceneObject& follower = world.Create("Follower");
    auto& rect = follower.AddComponent<RectTransform>();
    rect.SetAnchoredPosition({10, 33});
    auto& wheel = follower.AddComponent<FortuneWheelSliderImage>();
    wheel.rectTransform = rect;
    for (auto [value, x] : {std::pair{0.5f, 0.0f}, std::pair{0.0f, -175.0f}, std::pair{3.0f, 175.0f}}) {
        wheel.OnWheelSliderValueChanged(value);
        EXPECT_NEAR(rect.anchoredPosition().x, x, 1e-3f) << value;
        EXPECT_EQ(rect.anchoredPosition().y, 33);
    }

    auto& prompts = world.Create("Prompts").AddComponent<StartButton>();
    prompts.tapToStart = Ref<SceneObject>(world.Create("Tap"));
    prompts.moveToShoot = Ref<SceneObject>(world.Create("Move"));
    // Both prompts start active, so this call has to hide one of them, and the next call has to
    // swap the two.
    prompts.SetNormalUI();
    EXPECT_FALSE(prompts.tapToStart->activeSelf());
    EXPECT_TRUE(prompts.moveToShoot->activeSelf());
    prompts.SetTankUI();
    EXPECT_TRUE(prompts.tapToStart->activeSelf());
    EXPECT_FALSE(prompts.moveToShoot->activeSelf());

    SceneObject& tracked = world.Create("Tracked");
    tracked.transform().SetRotation(Euler(0, 30, 0));
    SceneObject& marker = world.Create("Marker");
    auto& map = world.Create("Map").AddComponent<MiniMap>();
    map.enemyImage = marker.AddComponent<RectTransform>();
    map.police = Ref<Transform>(tracked.transform());
    map.angleOffset = 90;
    world.Step();
    // The offset less the heading: 90 - 30 = 60. Adding the heading would give 120.
    EXPECT_NEAR(marker.transform().localEulerAngles().z, 60, 1e-2f);  // against the heading

    auto& holder = world.Create("Stick").AddComponent<JoyStickHolder>();
    SceneObject& a = world.Create("A");
    a.AddComponent<RectTransform>();
    holder.image1 = a.AddComponent<Image>();
    holder.ChangeStickColor(Colors::kRed);  // one image missing: the other still takes it
    EXPECT_EQ(holder.image1->color, Colors::kRed);
}

TEST(Rateus_Button, BuzzesAndOpensTheAndroidAddressThroughTheAddressOpener) {
    TestWorld world;
    // Declared after world, so it is destroyed first and the services are reset before the world
    // goes.
    FakeServices services;
    // A static switch that outlives each test, so it is set here instead of relying on what an
    // earlier test left.
    Vibration::canVibrate = true;
    auto& rate = world.Create("Rate").AddComponent<Rateus_Button>();
    // The two addresses differ so that the recorded line shows which one was opened.
    rate.androidUrl = "https://vantorro.example/dev";
    rate.iosUrl = "https://vantorro.example/ios";
    rate.OnButtonPressed();
    EXPECT_EQ(services.vibrator.Calls(), (std::vector<std::string>{"Vibrate(35)"}));
    // Comparing the whole list also proves that there was exactly one call, so the other address
    // was not opened as well.
    EXPECT_EQ(services.addressOpener.Calls(), (std::vector<std::string>{"Open(https://vantorro.example/dev)"}));
}

}  // namespace

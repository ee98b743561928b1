// The world's small self-running effects: the flash-and-vanish sprite, the steady pulse, the wheel easing
// to a stop, the float, the scrolling texture, the orbit and the screen's lower edge.
#include <gtest/gtest.h>

#include "effects/ConstantFlash_2D.h"
#include "effects/FloatBoat.h"
#include "effects/LerpMatColor.h"
#include "effects/Rotate.h"
#include "effects/RotateAround.h"
#include "effects/RotateLocal.h"
#include "effects/ScreenEdgeColliders.h"
#include "effects/SpriteFlashDisappear.h"
#include "effects/TextureOfssetAnim.h"
#include "game/GameTags.h"
#include "platform/Harness.h"
#include "platform/Time.h"
#include "platform/camera/Camera.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/SpriteRenderer.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using testing_support::TestWorld;

// Each test gets a fresh world whose clock starts at zero, so Time::time() reads as the seconds
// stepped so far.
struct WorldEffectsTest : ::testing::Test {
    TestWorld world;

    // Returns the effect on an inactive object, with its sprite and flash count already set. The
    // test's SetActive(true) starts the sequence, and the timings are counted from there.
    SpriteFlashDisappear& FlashingSprite(int flashes) {
        SceneObject& o = world.Create("flash");
        o.SetActive(false);
        auto& sprite = o.AddComponent<engine::SpriteRenderer>();
        auto& flash = o.AddComponent<SpriteFlashDisappear>();
        flash.spriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
        flash.flashesCount = flashes;
        return flash;
    }
    static float Alpha(const SpriteFlashDisappear& f) { return f.spriteRenderer->color.a; }
};

TEST_F(WorldEffectsTest, TheFlashingSpriteBlinksThenVanishes) {
    // One blink takes 0.8 s, 0.4 down to half and 0.4 back. Four take 3.2 s and the vanish adds
    // 0.5 s, which gives the 3.7 s below.
    SpriteFlashDisappear& flash = FlashingSprite(4);
    flash.sceneObject().SetActive(true);
    world.StepSeconds(0.4f);
    EXPECT_NEAR(Alpha(flash), 0.5f, 0.03f);  // dimmed once
    world.StepSeconds(0.4f);
    EXPECT_NEAR(Alpha(flash), 1.0f, 0.03f);  // and back
    world.StepSeconds(2.6f);                 // three more blinks, then 0.2 s of the 0.5 s vanish ...
    // 0.2 s into the 0.5 s fade: 1 - 0.2 / 0.5 = 0.6.
    EXPECT_NEAR(Alpha(flash), 0.6f, 0.05f);
    ASSERT_TRUE(world.StepUntil([&] { return Alpha(flash) == 0; }, 1));  // ... to clear, at 3.7 s
    EXPECT_NEAR(engine::Time::time(), 3.7f, 0.05f);
    // Vanishing changes only the sprite's alpha; the object is neither hidden nor destroyed.
    EXPECT_TRUE(flash.sceneObject().activeSelf());
}

TEST_F(WorldEffectsTest, WithoutFlashesOnlyTheVanishRunsAndEnablingAgainStartsFromWhite) {
    SpriteFlashDisappear& flash = FlashingSprite(0);
    flash.sceneObject().SetActive(true);
    world.StepSeconds(0.25f);
    EXPECT_NEAR(Alpha(flash), 0.5f, 0.05f);  // half way through the 0.5 s fade
    ASSERT_TRUE(world.StepUntil([&] { return Alpha(flash) == 0; }, 0.5f));

    // The sprite is fully clear here, so switching the object off and on must put alpha back to 1
    // before the fade runs. One frame of fading then leaves about 1 - (1/60) / 0.5 = 0.97.
    flash.sceneObject().SetActive(false);
    flash.sceneObject().SetActive(true);
    world.Step();
    EXPECT_GT(Alpha(flash), 0.9f);
}

TEST_F(WorldEffectsTest, TheSteadyPulseSwingsBetweenHalfAndWhite) {
    SceneObject& o = world.Create("pulse");
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    auto& pulse = o.AddComponent<ConstantFlash_2D>();
    pulse.spriteRend = engine::Ref<engine::SpriteRenderer>(sprite);
    // The duration covers one direction only, so a full swing from half to white and back takes 1
    // s.
    pulse.duration = 0.5f;
    world.Step();
    EXPECT_LT(sprite.color.a, 0.55f);  // starts at half
    // With the frame already stepped this makes about 0.5 s, the top of the swing. The two
    // half-second steps that follow land on the next low and the next high.
    world.StepSeconds(0.48f);
    EXPECT_GT(sprite.color.a, 0.95f);  // white after one duration
    world.StepSeconds(0.5f);
    EXPECT_LT(sprite.color.a, 0.56f);  // half again after the next
    world.StepSeconds(0.5f);
    EXPECT_GT(sprite.color.a, 0.95f);
}

TEST_F(WorldEffectsTest, AWheelAtFullSpeedEasesToAStop) {
    SceneObject& wheel = world.Create("wheel");
    auto& rotate = wheel.AddComponent<Rotate>();
    rotate.speed = 350;
    // Takes the speed to reach and the seconds to take over it.
    rotate.SetSpeed(0, 1.4f);
    world.StepSeconds(0.7f);
    EXPECT_GT(rotate.speed, 0);
    EXPECT_LT(rotate.speed, 350);
    // Asks for exactly 0: the easing has to land on its target, not just come close, or the wheel
    // would creep on and the rotation check below would fail.
    ASSERT_TRUE(world.StepUntil([&] { return rotate.speed == 0; }, 1));
    EXPECT_NEAR(engine::Time::time(), 1.4f, 0.05f);
    const engine::Quat still = wheel.transform().rotation();
    world.Step(5);
    EXPECT_EQ(wheel.transform().rotation(), still);
}

TEST_F(WorldEffectsTest, ABoatFloatsBelowItsHeightAndFallsAboveIt) {
    // Installed before the boats are made, since both checks depend on their rigidbodies being
    // simulated.
    engine::InstallPhysics();
    auto boat = [&](float height) -> engine::Rigidbody& {
        SceneObject& o = world.Create("boat");
        o.transform().SetPosition({0, height, 0});
        auto& body = o.AddComponent<engine::Rigidbody>();
        auto& floating = o.AddComponent<FloatBoat>();
        floating.rg = engine::Ref<engine::Rigidbody>(body);
        floating.waterLevel = 1;
        floating.floatHeight = 0.5f;
        return body;
    };
    engine::Rigidbody& sunk = boat(0);     // a whole float height under: pushed up at twice gravity
    engine::Rigidbody& dropped = boat(3);  // above the surface's reach: gravity alone
    // Short enough that the sunk boat is still rising and the dropped one is still well above the
    // water at height 1.
    world.StepSeconds(0.2f);
    EXPECT_GT(sunk.velocity().y, 0);
    EXPECT_GT(sunk.position().y, 0);
    // Free fall for 0.2 s gives -9.81 * 0.2 = -1.962, so any lift from the water would show.
    EXPECT_NEAR(dropped.velocity().y, -9.81f * 0.2f, 0.05f);
}

TEST_F(WorldEffectsTest, TheTextureScrollsOneRepeatASecond) {
    SceneObject& o = world.Create("water");
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    auto& scroll = o.AddComponent<TextureOfssetAnim>();
    scroll.meshRenderer = engine::Ref<engine::MeshRenderer>(renderer);
    scroll.speed = {0, 1};
    world.StepSeconds(1);
    const engine::Vec2 offset = renderer.material().GetTextureOffset(engine::Material::kMainTexture);
    EXPECT_NEAR(offset.x, 0, 1e-6f);
    // A full repeat reads as 1, not wrapped back to 0, although both look alike on a repeating
    // texture.
    EXPECT_NEAR(offset.y, 1, 1e-3f);
}

TEST_F(WorldEffectsTest, SpinsOrbitsAndFadesIn) {
    SceneObject& centre = world.Create("centre");
    centre.transform().SetPosition({5, 0, 5});
    SceneObject& moon = world.Create("moon");
    // Relative to the centre the moon starts at (0, 2, 10): a circle of radius 10, two units above
    // the centre.
    moon.transform().SetPosition({5, 2, 15});
    auto& orbit = moon.AddComponent<RotateAround>();
    orbit.target = engine::Ref<engine::Transform>(centre.transform());
    orbit.speed = 1;  // degrees per frame
    SceneObject& fan = world.Create("fan");
    auto& spin = fan.AddComponent<RotateLocal>();
    spin.axis = {0, 0, 1};
    // Degrees per second, unlike the orbit's degrees per frame. The same 90 steps therefore turn
    // the moon by 90 degrees and the fan by 90 * 1.5 = 135.
    spin.speed = 90;
    SceneObject& shown = world.Create("shown");
    auto& renderer = shown.AddComponent<engine::MeshRenderer>();
    shown.AddComponent<LerpMatColor>();

    world.Step(90);  // 1.5 s
    const Vec3 p = moon.transform().position();
    EXPECT_NEAR(p.y, 2, 1e-4f);
    // Height is left out of the distance because the orbit turns about the vertical axis. A
    // quarter turn takes the offset from +z to +x, so x ends at 5 + 10 = 15.
    EXPECT_NEAR(glm::length(Vec3(p.x - 5, 0, p.z - 5)), 10, 1e-3f);  // still on its circle ...
    EXPECT_NEAR(p.x, 15, 1e-3f);                                         // ... a quarter of the way round
    EXPECT_NEAR(engine::EulerAngles(fan.transform().localRotation()).z, 135, 0.1f);
    // LerpMatColor runs on its default settings here and has reached white within the 1.5 s.
    EXPECT_EQ(renderer.material().color, engine::Colors::kWhite);
}

TEST_F(WorldEffectsTest, TheLowerEdgeOfTheViewIsAnEndTrigger) {
    SceneObject& cameraObject = world.Create("Main Camera");
    // The tagged camera has to exist before ScreenEdgeColliders is added: the component is handed
    // no camera, and the edge is looked up straight afterwards with no step in between.
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0, 10, -20});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    SceneObject& holder = world.Create("Edges");
    // Placed away from the origin on purpose, so that an edge which simply followed its parent
    // would fail the position check at the end.
    holder.transform().SetPosition({3, 3, 3});
    holder.AddComponent<ScreenEdgeColliders>();

    engine::Transform* edge = holder.transform().Find("lowerEdge");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->sceneObject().tag(), GameTags::end);
    auto* line = edge->sceneObject().GetComponent<engine::EdgeCollider2D>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isTrigger);
    // Viewport corners run from (0, 0) at the lower left to (1, 1) at the upper right; the third
    // value is the distance from the camera.
    const Vec3 lowerLeft = camera.ViewportToWorldPoint({0, 0, camera.nearClipPlane});
    const Vec3 upperRight = camera.ViewportToWorldPoint({1, 1, camera.nearClipPlane});
    ASSERT_EQ(line->points.size(), 2u);
    EXPECT_EQ(line->points[0], engine::Vec2(lowerLeft.x, lowerLeft.y));
    // The lower right corner, made from the right side's x and the bottom's y, which keeps the
    // line level.
    EXPECT_EQ(line->points[1], engine::Vec2(upperRight.x, lowerLeft.y));
    // The points are world coordinates stored in the edge's own space, so the edge must sit at the
    // world origin for them to line up with the view.
    EXPECT_EQ(edge->position(), Vec3(0, 0, 0));
}

}  // namespace

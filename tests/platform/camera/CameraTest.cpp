// The main camera: which camera is main, and the conversions between world, viewport and screen points.
#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "platform/camera/Camera.h"

namespace {

using namespace engine;
using testing_support::TestWorld;

void ExpectNear(const Vec3& a, const Vec3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Tests run on the default portrait screen of 1080 × 1920 pixels.
class CameraTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    SceneObject& a = world.Create("side view");
    Camera& side = a.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &side);

    SceneObject& b = world.Create("player view");
    b.SetTag(Camera::kMainCameraTag);
    Camera& player = b.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &player);

    b.SetActive(false);
    EXPECT_EQ(Camera::main(), &side);
    side.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    b.SetActive(true);
    Destroy(b);
    world.Step();
    EXPECT_EQ(Camera::main(), nullptr);  // destroyed cameras are gone, not dangling
}

TEST_F(CameraTest, ScreenPointsAreLeftHandedPixelsFromTheBottomLeft) {
    SceneObject& o = world.Create("camera");
    Camera& camera = o.AddComponent<Camera>();
    o.transform().SetPosition({0, 0, 0});  // looking along +z

    // Straight ahead lands in the middle, at its distance.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-3f);
    // Right of the camera is right on screen, above is up.
    Vec3 right = camera.WorldToScreenPoint({1, 0, 10});
    Vec3 up = camera.WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, 540);
    EXPECT_NEAR(right.y, 960, 1e-3f);
    EXPECT_GT(up.y, 960);
    // The top edge of the view is at half the field of view above the axis.
    float top = 10 * std::tan(30 * kDeg2Rad);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, top, 10}).y, 1920, 1e-2f);
    EXPECT_NEAR(camera.WorldToViewportPoint({0, top, 10}).y, 1, 1e-5f);
    // Behind the camera the depth is negative.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0);
}

TEST_F(CameraTest, WorldAndScreenPointsRoundTripFromAnyPose) {
    SceneObject& o = world.Create("camera");
    Camera& camera = o.AddComponent<Camera>();
    camera.fieldOfView = 47;
    o.transform().SetPosition({3, 12, -20});
    o.transform().SetRotation(Euler(35, -20, 5));

    const Vec3 screens[] = {{0, 0, 1}, {1080, 1920, 50}, {540, 960, 12.5f}, {100, 1800, 3}, {1000, 20, 300}};
    for (const Vec3& s : screens) {
        Vec3 w = camera.ScreenToWorldPoint(s);
        ExpectNear(camera.WorldToScreenPoint(w), s, 2e-3f * std::max(1.0f, s.z));
    }
    const Vec3 worlds[] = {{0, 0, 0}, {5, 1, 10}, {-8, 3, 40}};
    for (const Vec3& w : worlds) ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(w)), w, 1e-3f);

    // The matrices the renderer draws with put every point where the conversions say.
    for (const Vec3& w : worlds) {
        Vec4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * Vec4(w, 1);
        Vec3 viewport = camera.WorldToViewportPoint(w);
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
        EXPECT_NEAR(clip.w, viewport.z, 1e-3f);
    }

    // A ray through a screen point passes through the world point under it.
    Vec3 target{2, 1, 15};
    Vec3 s = camera.WorldToScreenPoint(target);
    Ray ray = camera.ScreenPointToRay(Vec2(s.x, s.y));
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    float along = glm::dot(target - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), target, 1e-3f);
}

TEST_F(CameraTest, ViewportCornersAtTheNearPlaneSpanTheView) {
    // What a screen-edge collider asks for: the lower corners of the view at the near plane.
    SceneObject& o = world.Create("camera");
    Camera& camera = o.AddComponent<Camera>();
    Vec3 low = camera.ViewportToWorldPoint({0, 0, camera.nearClipPlane});
    Vec3 high = camera.ViewportToWorldPoint({1, 1, camera.nearClipPlane});
    float halfHeight = camera.nearClipPlane * std::tan(30 * kDeg2Rad);
    ExpectNear(low, {-halfHeight * camera.aspect(), -halfHeight, camera.nearClipPlane}, 1e-5f);
    ExpectNear(high, {halfHeight * camera.aspect(), halfHeight, camera.nearClipPlane}, 1e-5f);
    EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
}

}  // namespace

// The small camera components: the shake's jitter and where it leaves the camera, one shaker per scene,
// the smoothed follower, and the billboard that turns labels to the viewer.
#include <gtest/gtest.h>

#include "camera/BillBoard.h"
#include "camera/CameraFollow.h"
#include "camera/CameraShake.h"
#include "platform/Harness.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"

using engine::Vec3;

namespace {

// Tests small components that write straight to a transform, with no camera brain involved. The
// shake tests share a main camera resting at (1, 2, 3) and compare its position with that place or
// with a jittered one. The follower and the billboard each build a world of their own. Most checks
// need a world step first, because the components find their camera or do their work there.
struct CameraShakeTest : ::testing::Test {
    CameraShakeTest() {
        engine::SceneObject& object = world.Create("Main Camera");
        object.SetTag(engine::Camera::kMainCameraTag);
        camera = &object.AddComponent<engine::Camera>();
        object.transform().SetPosition({1, 2, 3});
        shake = &object.AddComponent<CameraShake>();
        world.Step();  // the start step takes its own camera
    }
    Vec3 At() const { return camera->transform().position(); }

    testing_support::TestWorld world;
    engine::Camera* camera = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, EachStepMovesWithinTheMagnitudeOnXAndYAndTheStopPutsTheCameraBack) {
    // Each shake step takes two values, x then y, and maps 0..1 to -0.05..0.05. So 0 and 1 give
    // -0.05 and +0.05, then 0.5 and 0.25 give 0 and -0.025.
    engine::Random::Looks().Script({0, 1, 0.5f, 0.25f});
    shake->StartCameraShaking();
    EXPECT_FLOAT_EQ(At().x, 1 - 0.05f);
    EXPECT_FLOAT_EQ(At().y, 2 + 0.05f);
    shake->StartCameraShaking();
    EXPECT_NEAR(At().x, 1 - 0.05f, 1e-5f);  // steps add up
    EXPECT_NEAR(At().y, 2 + 0.05f - 0.025f, 1e-5f);
    EXPECT_FLOAT_EQ(At().z, 3);
    // The direct steps leave their offset behind, so the camera is put back by hand before the
    // timed shake starts from here.
    camera->transform().SetPosition({1, 2, 3});

    shake->StartShaking();
    world.StepSeconds(0.3f);
    EXPECT_NE(At(), Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(At().z, 3);
    shake->StopShaking();
    // The position is read only once no repeating call is pending, since a later one could still
    // move the camera.
    EXPECT_TRUE(world.StepUntil([&] { return !shake->IsInvoking(); }, 1));
    EXPECT_EQ(At(), Vec3(1, 2, 3));
}

TEST_F(CameraShakeTest, AShakeStartedDuringAnotherEndsWhereTheCameraHadBeenJitteredTo) {
    shake->ShakeIt();
    world.StepSeconds(0.2f);
    const Vec3 jittered = At();
    EXPECT_NE(jittered, Vec3(1, 2, 3));
    // This shake takes the jittered position as its place to return to, so (1, 2, 3) is lost.
    shake->ShakeIt();
    EXPECT_TRUE(world.StepUntil([&] { return !shake->IsInvoking(); }, 2));
    EXPECT_EQ(At(), jittered);

    shake->ShakeItIEnumerator();
    EXPECT_TRUE(world.StepUntil([&] { return At() == jittered; }, 2));
}

TEST_F(CameraShakeTest, ASecondShakerRemovesItsOwnObject) {
    engine::SceneObject& other = world.Create("Another camera");
    other.AddComponent<CameraShake>();
    // The reference above dangles once the object is destroyed. The handle turns false instead and
    // can still be asked.
    const engine::Ref<engine::SceneObject> handle(other);
    world.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(CameraShake::instance.get(), shake);
}

TEST(CameraFollow, EasesToTheTargetPlusTheOffsetAndLooksAtIt) {
    testing_support::TestWorld world;
    engine::SceneObject& target = world.Create("Leader");
    engine::SceneObject& follower = world.Create("Camera");
    follower.transform().SetPosition({0, 10, -10});
    CameraFollow& follow = follower.AddComponent<CameraFollow>();
    follow.target = &target.transform();
    follow.enableRottion = true;
    // The first step records the offset as follower minus target: (0, 10, -10) - (0, 0, 0).
    world.Step();
    EXPECT_EQ(follow.offset, Vec3(0, 10, -10));

    target.transform().SetPosition({5, 0, 20});
    world.Step();
    const Vec3 first = follower.transform().position();
    EXPECT_GT(first.x, 0);
    EXPECT_LT(first.x, 5);  // smoothed, not a jump
    // The resting place is the target plus the offset: (5, 0, 20) + (0, 10, -10) = (5, 10, 10).
    EXPECT_TRUE(world.StepUntil([&] { return glm::length(follower.transform().position() - Vec3(5, 10, 10)) < 1e-3f; }, 2));
    const Vec3 forward = follower.transform().rotation() * Vec3(0, 0, 1);
    // From there the target lies along (0, -10, 10), the offset reversed.
    EXPECT_GT(glm::dot(forward, glm::normalize(Vec3(0, -10, 10))), 0.999f);
}

TEST(BillBoard, TurnsItsBackToTheCameraSoItsFrontFacesTheViewer) {
    testing_support::TestWorld world;
    engine::SceneObject& camera = world.Create("Main Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.AddComponent<engine::Camera>();
    camera.transform().SetPosition({0, 0, -10});
    engine::SceneObject& label = world.Create("Label");
    label.transform().SetPosition({0, 0, 0});
    label.AddComponent<BillBoard>();
    world.Step();
    // The camera is on the -z side, so facing away from it means forward is +z. A label turned the
    // other way would give -1.
    const Vec3 forward = label.transform().rotation() * Vec3(0, 0, 1);
    EXPECT_GT(forward.z, 0.999f);  // the text's front (-z) looks at the camera behind it
}

}  // namespace

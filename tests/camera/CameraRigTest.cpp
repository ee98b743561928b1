// The camera rig: the phase switches and what they fall back on, the home camera's zoom as the leader
// grows, and the direct moves of the main camera, which the camera brain must show as they are.
#include <gtest/gtest.h>

#include "camera/CameraFollow.h"
#include "camera/CameraRig.h"
#include "platform/Harness.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

using engine::Vec3;
using engine::VirtualCamera;

namespace {

// Checks the camera rig in a small world holding one menu, one home, one run and two fight
// cameras, of which only the menu's starts active. The rig's phase switches change which camera
// objects are active, and the brain then moves the main camera as the world steps, so tests read
// either the active flags or the main camera's transform. Tests that need a main camera make it
// before the rig, which takes the tagged one when none is set. Without a brain the rig moves the
// main camera itself.
struct CameraRigTest : ::testing::Test {
    CameraRigTest() { engine::InstallCameras(); }
    engine::Camera& MainCamera(bool withBrain) {
        engine::SceneObject& object = world.Create("Main Camera");
        object.SetTag(engine::Camera::kMainCameraTag);
        engine::Camera& camera = object.AddComponent<engine::Camera>();
        if (withBrain) brain = &object.AddComponent<engine::CameraBrain>();
        // A blend of 1 is long enough to be still running one step after a switch and short enough
        // to end within the wait of 3 in the direct-move test.
        if (brain) brain->defaultBlend = 1;
        return camera;
    }
    VirtualCamera& Virtual(const char* name, Vec3 at, bool active) {
        engine::SceneObject& object = world.Create(name);
        object.transform().SetPosition(at);
        VirtualCamera& camera = object.AddComponent<VirtualCamera>();
        object.SetActive(active);
        return camera;
    }
    CameraRig& Rig() {
        CameraRig& rig = world.Create("Rig").AddComponent<CameraRig>();
        rig.mainMenuCam = &Virtual("Menu", {0, 30, -34}, true);
        rig.homeCam = &Virtual("Home", {0, 17, -15}, false);
        rig.playCam = &Virtual("Play", {0, 22, -24}, false);
        rig.fightCam = &Virtual("Fight", {0, 15, -17}, false);
        rig.fightCam2 = &Virtual("Duel", {7, 6, -7}, false);
        return rig;
    }
    // Reads the object's own flag, which the rig's switches change. It says nothing about what the
    // picture shows yet, since a blend may still be running.
    static bool Live(const engine::Ref<VirtualCamera>& c) { return c->sceneObject().activeSelf(); }

    testing_support::TestWorld world;
    // Stays null when MainCamera is called without a brain, so only tests that pass true may
    // dereference it.
    engine::CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, MainMenuZoomWidensTheHomeCameraWithin60And75Degrees) {
    struct Case {
        float from, value, to;
    };
    // 74 + 2 = 76 is held at 75, and 61 - 5 = 56 is raised to 60. 70 - 2 = 68 lies inside the
    // range and stays, so a negative value narrows the view.
    const Case cases[] = {{60, 2, 62}, {74, 2, 75}, {75, 2, 75}, {61, -5, 60}, {70, -2, 68}};
    CameraRig& rig = world.Create("Rig").AddComponent<CameraRig>();
    rig.MainMenuZoom(2);  // no home camera: nothing to widen
    auto& homeCam = world.Create("Home camera").AddComponent<VirtualCamera>();
    rig.homeCam = &homeCam;
    for (const Case& c : cases) {
        // Set afresh for each case, otherwise the zooms would add up from one case to the next.
        homeCam.lens.fieldOfView = c.from;
        rig.MainMenuZoom(c.value);
        EXPECT_FLOAT_EQ(homeCam.lens.fieldOfView, c.to) << c.from << " + " << c.value;
    }
}

TEST_F(CameraRigTest, EachPhaseShowsItsOwnCameraAndMissingCamerasAreSkipped) {
    engine::Camera& camera = MainCamera(true);
    CameraRig& rig = Rig();
    EXPECT_EQ(rig.mainCamera.get(), &camera);  // none set: the engine's main camera
    auto& follow = camera.sceneObject().AddComponent<CameraFollow>();
    rig.cameraFollow = &follow;

    rig.GoToHomeCam();
    EXPECT_FALSE(Live(rig.mainMenuCam));
    EXPECT_TRUE(Live(rig.homeCam));
    // The second call must change nothing: the run camera stays live when the phase is entered
    // twice.
    for (int i = 0; i < 2; ++i) rig.GoToPLayCam();
    EXPECT_TRUE(Live(rig.playCam));
    EXPECT_FALSE(Live(rig.homeCam));
    // The follower moves the object it sits on, here the main camera that the brain also drives,
    // so it has to be off by the run.
    EXPECT_FALSE(follow.enabled());
    // The brain chooses its camera during a step, so the active flags alone are not enough for the
    // next check.
    world.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), rig.playCam.get());

    rig.StartFightCam1(true);
    rig.StartFightCam2(true);
    EXPECT_TRUE(Live(rig.fightCam) && Live(rig.fightCam2));
    rig.StartFightCam1(false);
    rig.StartFightCam2(false);
    EXPECT_FALSE(Live(rig.fightCam) || Live(rig.fightCam2));
    EXPECT_TRUE(Live(rig.playCam));  // only its own calls ever turn the run camera off

    // A scene without some of the cameras: the calls on them do nothing.
    CameraRig& bare = world.Create("Bare rig").AddComponent<CameraRig>();
    bare.GoToHomeCam();
    bare.GoToPLayCam();
    bare.StartFightCam1(true);
    bare.StartFightCam2(false);
    bare.StopHomeCameraFollow();
    bare.ReCalculateOffset();
    bare.GoToHomeRunCam();
    EXPECT_EQ(CameraRig::instance.get(), &rig);  // the second rig is ignored
}

TEST_F(CameraRigTest, TheBrainShowsTheDirectMoveExactlyAndBlendsOnFromWhereItGot) {
    engine::Camera& camera = MainCamera(true);
    CameraRig& rig = Rig();
    world.Step(3);
    ASSERT_EQ(brain->activeVirtualCamera(), rig.mainMenuCam.get());

    rig.LerpCameraGame(1);
    // LerpCameraGame takes no target, so its end position is repeated here, and its end rotation
    // in the check after the move.
    const Vec3 goal{0, 30.18f, -479};
    Vec3 last = camera.transform().position();
    float lastDistance = glm::length(goal - last);
    for (int frame = 0; frame < 20; ++frame) {
        world.Step();
        const Vec3 now = camera.transform().position();
        // The strict comparison catches a single frame in which the menu camera's view is written
        // over the move, because the distance would jump back up.
        EXPECT_LT(glm::length(goal - now), lastDistance) << "frame " << frame;  // heading there, never back
        lastDistance = glm::length(goal - now);
        // With a brain the move runs on a separate pose object. The main camera must match it in
        // the same frame, with no blend lag even though the default blend is 1.
        ASSERT_NE(rig.directPose(), nullptr);
        EXPECT_LT(glm::length(now - rig.directPose()->transform().position()), 1e-4f);
        last = now;
    }
    world.StepSeconds(1.5f);
    EXPECT_LT(glm::length(camera.transform().position() - goal), 1e-3f);  // and it stays: the menu camera is still live
    // The dot product of two equal unit quaternions is 1, so this compares whole rotations with a
    // small tolerance.
    EXPECT_GT(glm::dot(camera.transform().rotation(), engine::Euler(35.3f, 0, 0)), 0.9999f);

    // The switch to the home camera blends from the direct pose, not from the menu's view.
    rig.GoToHomeCam();
    EXPECT_FALSE(rig.directPose()->sceneObject().activeSelf());
    world.Step();
    // The menu camera stands at z -34, about 445 units from the goal, so a blend that started from
    // its view could not be within 5 units after one step.
    EXPECT_LT(glm::length(camera.transform().position() - goal), 5);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_TRUE(world.StepUntil([&] { return !brain->isBlending(); }, 3));
    EXPECT_LT(glm::length(camera.transform().position() - rig.homeCam->transform().position()), 1e-3f);
}

TEST_F(CameraRigTest, WithoutABrainTheDirectMovesTweenTheMainCameraItself) {
    engine::Camera& camera = MainCamera(false);
    CameraRig& rig = Rig();
    engine::SceneObject& pose = world.Create("Home run pose");
    pose.transform().SetPosition({3, 12, -20});
    pose.transform().SetRotation(engine::Euler(20, 10, 0));
    // Both the position and the rotation of this object are the target of the move.
    rig.cameraHomeRunPos = &pose;

    rig.GoToHomeRunCam(0.5f);
    EXPECT_TRUE(world.StepUntil([&] { return glm::length(camera.transform().position() - Vec3(3, 12, -20)) < 1e-3f; }, 2));
    EXPECT_GT(glm::dot(camera.transform().rotation(), engine::Euler(20, 10, 0)), 0.9999f);
    // With no brain to show it, no pose object is made.
    EXPECT_EQ(rig.directPose(), nullptr);
}

}  // namespace

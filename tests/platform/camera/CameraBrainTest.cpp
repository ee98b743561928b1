// Virtual cameras and the brain: which camera is live, how the view blends to a new one, follow damping and
// the noise stage.
#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

namespace {

using namespace engine;
using testing_support::TestWorld;

// Drives a camera brain through whole simulated frames and compares the view it produces with
// hand-computed poses. The fixture builds one tagged main camera carrying the brain, and each test
// adds virtual cameras, changes their state, steps the world and only then reads the main camera,
// because a switch shows up once a frame has run. One second is 60 steps, so blend and damping
// times translate directly into step counts. The last test needs no world and checks the damping
// formula alone.
class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        InstallCameras();
        InstallCameras();  // idempotent
        SceneObject& o = world.Create("Main Camera");
        o.SetTag(Camera::kMainCameraTag);
        camera = &o.AddComponent<Camera>();
        brain = &o.AddComponent<CameraBrain>();
    }

    // The camera is active as soon as it is made, so it competes for the view on the next step and
    // wins a tie against cameras made earlier. Its own blend time is left untouched, which lets
    // the brain's default blend decide how the view switches.
    VirtualCamera& MakeCamera(const char* name, int priority, Vec3 position, float fov = 60) {
        SceneObject& o = world.Create(name);
        o.transform().SetPosition(position);
        VirtualCamera& v = o.AddComponent<VirtualCamera>();
        v.priority = priority;
        v.lens.fieldOfView = fov;
        return v;
    }

    Vec3 CameraPosition() const { return camera->transform().position(); }

    TestWorld world;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, TheHighestPriorityActiveCameraIsLive) {
    VirtualCamera& menu = MakeCamera("menu", 10, {0, 10, -10});
    VirtualCamera& play = MakeCamera("play", 20, {0, 5, -5});
    VirtualCamera& fight = MakeCamera("fight", 30, {3, 2, 0});
    // With no blend time every switch is a cut, so one step is enough to compare positions
    // exactly.
    brain->defaultBlend = 0;
    fight.sceneObject().SetActive(false);
    world.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), &play);
    EXPECT_EQ(CameraPosition(), Vec3(0, 5, -5));

    fight.sceneObject().SetActive(true);
    world.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), &fight);

    fight.sceneObject().SetActive(false);
    // A camera can drop out in two ways, through its inactive object or its disabled component.
    // Using one of each leaves only priority 10 in the running.
    play.SetEnabled(false);
    world.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), &menu);
    EXPECT_EQ(CameraPosition(), Vec3(0, 10, -10));

    menu.sceneObject().SetActive(false);
    world.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    EXPECT_EQ(CameraPosition(), Vec3(0, 10, -10));  // nothing live: the camera stays where it was
}

TEST_F(CameraBrainTest, APriorityTieGoesToTheMostRecentlyActivated) {
    brain->defaultBlend = 0;
    VirtualCamera& a = MakeCamera("a", 10, {1, 0, 0});
    VirtualCamera& b = MakeCamera("b", 10, {2, 0, 0});
    world.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), &b);

    // No step runs between the two calls, so the brain never sees a frame without this camera. The
    // reactivation itself has to renew its place in the tie.
    a.sceneObject().SetActive(false);
    a.sceneObject().SetActive(true);
    world.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), &a);
    EXPECT_EQ(CameraPosition(), Vec3(1, 0, 0));
}

TEST_F(CameraBrainTest, ABlendEasesFromTheOldViewAndArrivesAfterTheBlendTime) {
    brain->defaultBlend = 1.0f;
    VirtualCamera& home = MakeCamera("home", 10, {0, 10, 0}, 60);
    world.Step();
    EXPECT_EQ(CameraPosition(), Vec3(0, 10, 0));  // the first camera is cut to

    VirtualCamera& play = MakeCamera("play", 10, {10, 10, 0}, 40);
    play.sceneObject().transform().SetRotation(Euler(0, 90, 0));
    // Both cameras have priority 10, and the new one would win the tie anyway. No step has run
    // since it was made, so the brain sees a single switch.
    home.sceneObject().SetActive(false);
    world.Step(15);  // a quarter of the way in time
    EXPECT_TRUE(brain->isBlending());
    // After 15 of 60 steps a linear blend would stand at x = 2.5, which is why that is the upper
    // bound.
    float quarter = CameraPosition().x;
    EXPECT_GT(quarter, 0.5f);
    EXPECT_LT(quarter, 2.5f);  // eased: slower than linear at the start
    world.Step(15);
    EXPECT_NEAR(CameraPosition().x, 5, 0.01f);  // symmetric ease: half way at half time
    EXPECT_NEAR(camera->fieldOfView, 50, 0.01f);
    // Makes 61 steps in all, one more than the blend needs, so rounding in the summed frame times
    // cannot leave it just short of its end.
    world.Step(31);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(CameraPosition(), Vec3(10, 10, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    EXPECT_LT(Angle(camera->transform().rotation(), Euler(0, 90, 0)), 0.01f);

    // A camera's own blend time wins over the default; zero cuts.
    VirtualCamera& fight = MakeCamera("fight", 50, {0, 0, 5});
    // The default is still one second here, so arriving within one step proves that this value was
    // used.
    fight.blendInTime = 0.0f;
    world.Step();
    EXPECT_EQ(CameraPosition(), Vec3(0, 0, 5));
}

TEST_F(CameraBrainTest, ASwitchDuringABlendStartsFromWhereTheViewIs) {
    brain->defaultBlend = 1.0f;
    MakeCamera("a", 10, {0, 0, 0});
    world.Step();
    VirtualCamera& b = MakeCamera("b", 20, {10, 0, 0});
    world.Step(30);
    // Half way through the blend, x is about 5. A cut back to the first camera would land on 0 and
    // a restart from the second on 10, both far outside the 0.5 allowed below.
    Vec3 midway = CameraPosition();
    b.sceneObject().SetActive(false);  // back to a, from the middle of the blend
    world.Step();
    EXPECT_LT(glm::length(CameraPosition() - midway), 0.5f);  // no jump
    world.Step(61);
    EXPECT_EQ(CameraPosition(), Vec3(0, 0, 0));
}

TEST_F(CameraBrainTest, FollowDampingConvergesPerAxisAndLookAtTurnsTowardsTheTarget) {
    brain->defaultBlend = 0;
    SceneObject& gang = world.Create("gang");
    VirtualCamera& play = MakeCamera("play", 10, {0, 0, 0});
    play.follow = &gang.transform();
    play.lookAt = &gang.transform();
    play.followOffset = {0, 8, -12};
    // Damping is a time in seconds for each axis, and zero means the axis follows rigidly.
    play.followDamping = {0.5f, 0, 0};  // sideways lag only
    play.lookAtDamping = 0;
    world.Step();
    EXPECT_EQ(CameraPosition(), Vec3(0, 8, -12));  // a camera going live starts on its target

    gang.transform().SetPosition({4, 0, 30});
    world.Step();
    Vec3 p = CameraPosition();
    // The target's z of 30 plus the offset of -12.
    EXPECT_FLOAT_EQ(p.z, 18);           // rigid axis follows at once
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, 4);                  // damped axis lags
    world.StepSeconds(0.5f);
    // One percent of the 4 units is 0.04, and the tolerance of 0.044 leaves a little room for
    // rounding.
    EXPECT_NEAR(CameraPosition().x, 4, 4 * 0.011f);  // 1% left after the damping time
    world.StepSeconds(1.0f);
    EXPECT_NEAR(CameraPosition().x, 4, 1e-3f);
    // The dot product of two unit vectors reaches 1 only when they point the same way, so this
    // checks the aim without computing a rotation.
    Vec3 toGang = glm::normalize(gang.transform().position() - CameraPosition());
    EXPECT_NEAR(glm::dot(camera->transform().forward(), toGang), 1, 1e-5f);

    // Clearing the targets freezes the view where it is.
    Vec3 frozen = CameraPosition();
    play.follow.Reset();
    play.lookAt.Reset();
    // The target moves after the references are cleared, so a link that was still held would drag
    // the view along.
    gang.transform().SetPosition({-20, 0, 100});
    world.Step(10);
    EXPECT_EQ(CameraPosition(), frozen);
}

TEST_F(CameraBrainTest, NoiseMovesTheViewOnlyWhileItsGainsAreAboveZero) {
    brain->defaultBlend = 0;
    VirtualCamera& play = MakeCamera("play", 10, {0, 5, -10});
    NoiseSettings& noise = play.AddNoise();
    noise.amplitudeGain = 0;
    noise.frequencyGain = 0;
    for (int i = 0; i < 20; ++i) {
        world.Step();
        // Exact equality is intended: at zero gain the noise must add nothing at all, not merely
        // something small.
        ASSERT_EQ(CameraPosition(), Vec3(0, 5, -10));
        ASSERT_EQ(camera->transform().rotation(), kIdentityQuat);
    }

    noise.amplitudeGain = 1.4f;  // a hit: shake
    noise.frequencyGain = 1.4f;
    float largest = 0;
    int moved = 0;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        float offset = glm::length(CameraPosition() - Vec3(0, 5, -10));
        largest = std::max(largest, offset);
        // The comparison counts as 0 or 1, so this totals the steps on which the view was visibly
        // displaced.
        moved += offset > 1e-4f;
    }
    // Leaves room for a few steps on which the noise passes close to zero.
    EXPECT_GT(moved, 25);
    // If each axis stays within its amplitude times the gain, the offset can be no longer than the
    // amplitude vector times 1.4. The small extra term absorbs rounding.
    EXPECT_LE(largest, glm::length(noise.profile.positionAmplitude) * 1.4f + 1e-4f);
    EXPECT_EQ(play.transform().position(), Vec3(0, 5, -10));  // the shake is in the view, not the object

    noise.amplitudeGain = 0;
    noise.frequencyGain = 0;
    // One step must bring back the exact pose, so no part of the shake may linger or build up.
    world.Step();
    EXPECT_EQ(CameraPosition(), Vec3(0, 5, -10));
    EXPECT_EQ(camera->transform().rotation(), kIdentityQuat);
}

TEST_F(CameraBrainTest, LensChangesReachTheMainCamera) {
    brain->defaultBlend = 0;
    VirtualCamera& home = MakeCamera("home", 10, {0, 0, 0}, 74);
    world.Step();
    // 74 + 2 is 76, which the clamp cuts to 75. No camera switch happens, so the brain has to read
    // the lens again while the same camera stays live.
    home.lens.fieldOfView = Clamp(home.lens.fieldOfView + 2, 60, 75);
    world.Step();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 75);
}

TEST(CameraDamping, TheFactorLeavesOnePercentAfterTheDampingTime) {
    float left = 1;
    // The factor is the share of the remaining gap closed in one step, so the remainders multiply.
    // Sixty steps of 1/120 s make up the 0.5 s damping time, at half the step length the world
    // uses, so the result must not depend on frame rate.
    for (int i = 0; i < 60; ++i) left *= 1 - DampingFactor(0.5f, 1.0f / 120);
    EXPECT_NEAR(left, 0.01f, 1e-4f);
    // The two limits: no damping closes the whole gap in one step, and a step of zero length
    // closes none of it.
    EXPECT_EQ(DampingFactor(0, 0.016f), 1);
    EXPECT_EQ(DampingFactor(1, 0), 0);
}

}  // namespace

// Procedural poses: a rider rig follows its animator's state and blends between poses; a hammer swings as a
// pendulum and strikes as it passes the bottom.
#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "scene/art/HammerSwing.h"
#include "scene/art/RiderPose.h"

namespace {

using namespace engine;
using namespace scene::art;
using testing_support::TestWorld;

class RiderPoseTest : public ::testing::Test {
protected:
    RiderPoseTest() {
        SceneObject& root = world.Create("rider");
        // Two looks, the second hidden until the rider evolves: both are posed.
        for (const char* look : {"look0", "look1"}) {
            SceneObject& l = world.Create(look, root);
            SceneObject& hips = world.Create("Hips", l);
            hips.transform().SetLocalPosition({0, 1, 0});
            SceneObject& spine = world.Create("Spine", hips);
            world.Create("Head", spine);
            for (const char* limb : {"ArmL", "ArmR", "LegL", "LegR"}) world.Create(limb, spine);
            if (std::string(look) == "look1") l.SetActive(false);
        }
        animator = &root.AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(RiderPose::MakeController("boy"));
        pose = &root.AddComponent<RiderPose>();
        world.Step();
    }

    Transform& Bone(const char* look, const char* path) {
        return *animator->transform().Find(std::string(look) + "/" + path);
    }

    TestWorld world;
    Animator* animator = nullptr;
    RiderPose* pose = nullptr;
};

TEST_F(RiderPoseTest, TheRigFollowsTheStateAndBlendsBetweenPoses) {
    EXPECT_EQ(pose->boundBones(), 14);  // 7 bones in each of the two looks
    Transform& legL = Bone("look0", "Hips/Spine/LegL");
    Transform& hidden = Bone("look1", "Hips/Spine/LegL");
    world.Step();
    float idleAngle = Angle(legL.localRotation(), kIdentityQuat);
    EXPECT_LT(idleAngle, 1);  // standing: legs straight

    animator->SetTrigger("ride");
    const float dt = 0.02f;
    world.Step(6, dt);  // 0.12 s into a 0.2 s blend
    ASSERT_TRUE(animator->isInTransition());
    float w = animator->transitionProgress();
    RiderPoseFrame idle = RiderPoseFrame::Evaluate(RiderPoseKind::Idle, animator->current().phase);
    RiderPoseFrame ride = RiderPoseFrame::Evaluate(RiderPoseKind::Ride, animator->next().phase);
    RiderPoseFrame expected = RiderPoseFrame::Blend(idle, ride, w);
    EXPECT_LT(Angle(legL.localRotation(), Euler(expected.turns[size_t(RiderBone::LegL)])), 0.01f);

    world.StepSeconds(0.5f);
    EXPECT_NEAR(Angle(legL.localRotation(), kIdentityQuat), 75, 5);  // seated: the thigh points forward
    Vec3 knee = legL.localRotation() * Vec3(0, -1, 0);
    EXPECT_GT(knee.z, 0.9f);
    EXPECT_EQ(hidden.localRotation(), legL.localRotation());  // the hidden look moves too

    pose->weight = 0;
    world.Step();
    EXPECT_LT(Angle(legL.localRotation(), kIdentityQuat), 1e-3f);
}

TEST_F(RiderPoseTest, APoseHeldStillIsPutBackWhenSomethingElseMovesTheRig) {
    // Sitting holds the legs and hips still from frame to frame; a bone turned or hips moved by other code
    // in between still get the pose back on the next frame, and a clip mapped anew shows its new pose.
    animator->Play("Sit");
    world.Step(3);
    Transform& legL = Bone("look0", "Hips/Spine/LegL");
    Transform& hips = Bone("look1", "Hips");
    const Quat seated = legL.localRotation();

    legL.SetLocalRotation(Euler({0, 90, 0}));
    hips.SetLocalPosition({5, 5, 5});
    world.Step();
    EXPECT_EQ(legL.localRotation(), seated);
    EXPECT_EQ(hips.localPosition(), Vec3(0, 1, 0));

    pose->MapClip("Sit", RiderPoseKind::None);
    world.Step();
    EXPECT_LT(Angle(legL.localRotation(), kIdentityQuat), 1e-3f);  // back to the rest pose
}

TEST(RiderPoses, EveryPoseIsDistinctAndTheRunCycleLoops) {
    const RiderPoseKind kinds[] = {RiderPoseKind::Idle, RiderPoseKind::Run,   RiderPoseKind::Ride, RiderPoseKind::Sit,
                                   RiderPoseKind::Hit,  RiderPoseKind::Dance, RiderPoseKind::Lose};
    auto distance = [](const RiderPoseFrame& a, const RiderPoseFrame& b) {
        float d = glm::length(a.hipsShift - b.hipsShift) * 100;
        for (size_t i = 0; i < kRiderBoneCount; ++i) d += glm::length(a.turns[i] - b.turns[i]);
        return d;
    };
    for (RiderPoseKind a : kinds)
        for (RiderPoseKind b : kinds) {
            if (a == b) continue;
            EXPECT_GT(distance(RiderPoseFrame::Evaluate(a, 0.4f), RiderPoseFrame::Evaluate(b, 0.4f)), 20)
                << int(a) << " vs " << int(b);
        }
    EXPECT_LT(distance(RiderPoseFrame::Evaluate(RiderPoseKind::Run, 0), RiderPoseFrame::Evaluate(RiderPoseKind::Run, 1)),
              1e-3f);
    // The punch starts and ends in the same guard.
    EXPECT_LT(distance(RiderPoseFrame::Evaluate(RiderPoseKind::Hit, 0), RiderPoseFrame::Evaluate(RiderPoseKind::Hit, 1)),
              1e-3f);
    RiderPose pose;
    EXPECT_EQ(pose.KindOf("HIT"), RiderPoseKind::Hit);
    EXPECT_EQ(pose.KindOf("Wave"), RiderPoseKind::None);
    pose.MapClip("Wave", RiderPoseKind::Dance);
    EXPECT_EQ(pose.KindOf("Wave"), RiderPoseKind::Dance);
}

TEST(HammerSwingTest, ThePendulumStrikesAsItPassesTheBottom) {
    TestWorld world;
    SceneObject& hammer = world.Create("hammer");
    SceneObject& arm = world.Create("arm", hammer);
    Animator& animator = hammer.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(HammerSwing::MakeController(2, "PlaySmokeHit"));
    animator.SetEnabled(false);  // waits until the hazard starts it
    HammerSwing& swing = hammer.AddComponent<HammerSwing>();
    swing.pivot = &arm.transform();
    swing.amplitude = 50;
    std::vector<float> anglesAtStrike;
    animator.SetEventCallback([&](const AnimationEvent& e) {
        if (e.name == "PlaySmokeHit") anglesAtStrike.push_back(HammerSwing::AngleAt(animator.current().phase, 50));
    });

    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(swing.angle(), 50);  // raised, waiting
    EXPECT_TRUE(anglesAtStrike.empty());

    animator.SetEnabled(true);
    float lowest = 90, highest = -90;
    for (int i = 0; i < 240; ++i) {  // two full swings
        world.Step();
        lowest = std::min(lowest, swing.angle());
        highest = std::max(highest, swing.angle());
    }
    EXPECT_NEAR(lowest, -50, 0.5f);
    EXPECT_NEAR(highest, 50, 0.5f);
    ASSERT_EQ(anglesAtStrike.size(), 4u);  // two bottom passes per swing
    for (float a : anglesAtStrike) EXPECT_LT(std::fabs(a), 50 * 0.06f);
    EXPECT_LT(Angle(arm.transform().localRotation(), AngleAxis(swing.angle(), {0, 0, 1})), 1e-3f);
}

}  // namespace

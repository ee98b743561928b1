// The riders: a rig the procedural poses drive, looks that evolve one at a time, and controllers that
// carry every parameter and clip the rider component sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "ArtTestSupport.h"
#include "platform/Harness.h"
#include "scene/art/RiderArt.h"
#include "scene/art/RiderPose.h"

namespace {

using engine::AnimatorParameterType;
using scene::art::RiderLook;

// GoogleTest builds a new fixture for each test, so every test starts with its own world; riders
// created within one test share it until that test ends.
class RiderArtTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
};

// The list serves twice: each name must be found under every look, and its length, 11, times the
// number of looks is the bone count the pose must report. A bone added to the rig has to be added
// here too.
const char* const kBones[] = {"Hips", "Spine", "Head", "ArmL", "ArmR", "ForearmL", "ForearmR", "LegL", "LegR", "ShinL", "ShinR"};

// Depth-first search that tests a child before descending into it. The starting transform itself
// is not tested, the first match wins, and nullptr means no descendant has the name. Every look
// repeats the same bone names, so callers start from one look rather than from the rider's root.
engine::Transform* FindDeep(engine::Transform& t, const std::string& name) {
    for (int i = 0; i < t.childCount(); ++i) {
        engine::Transform& c = t.GetChild(i);
        if (c.sceneObject().name() == name) return &c;
        if (engine::Transform* found = FindDeep(c, name)) return found;
    }
    return nullptr;
}

TEST_F(RiderArtTest, EveryAvatarIsARigWithEvolutionLooks) {
    std::vector<RiderLook> looks;
    for (int i = 0; i < scene::art::kPlayerAvatarCount; ++i) looks.push_back(scene::art::PlayerAvatar(i));
    for (int i = 0; i < scene::art::kEnemyAvatarCount; ++i) looks.push_back(scene::art::EnemyAvatar(i));
    int girls = 0, enemies = 0;
    for (const RiderLook& look : looks) {
        SCOPED_TRACE(look.name);
        girls += look.isGirl;
        enemies += look.isEnemy;
        engine::SceneObject& root = world.Create(look.name);
        scene::art::RiderRig rig = scene::art::BuildRider(root, look);
        EXPECT_EQ(root.transform().localScale(), engine::Vec3(scene::art::kRiderScale));
        // A failed ASSERT leaves the whole test, so the avatars after this one go unchecked, while
        // a failed EXPECT lets the loop go on.
        ASSERT_EQ(rig.looks.size(), size_t(scene::art::kRiderLookCount));
        for (size_t i = 0; i < rig.looks.size(); ++i) {
            EXPECT_EQ(rig.looks[i]->activeSelf(), i == 0) << "only the first look shows";
            for (const char* bone : kBones) EXPECT_NE(FindDeep(rig.looks[i]->transform(), bone), nullptr) << bone;
        }
        ASSERT_TRUE(rig.animator && rig.pose);
        EXPECT_EQ(&rig.animator->sceneObject(), &root) << "the rider component finds the animator on its own object";
        // Standing: feet on the ground, about 1.3 units tall at the template scale.
        art_test::Box b = art_test::WorldBounds(root);
        EXPECT_NEAR(b.min.y, 0, 0.02f);
        EXPECT_GT(b.size().y, 1.1f);
        EXPECT_LT(b.size().y, 1.7f);
        // The pose binds every look's bones, inactive ones included.
        world.Step();
        // The total covers all looks at once, so a bone left unbound in a hidden look shows up
        // here even though the visible look is complete.
        EXPECT_EQ(rig.pose->boundBones(), int(std::size(kBones)) * scene::art::kRiderLookCount);
    }
    EXPECT_GE(girls, 2);
    // The subtraction is unsigned but cannot wrap, because enemies grows by at most one per entry
    // in looks.
    EXPECT_GE(looks.size() - size_t(enemies), 3u);
    EXPECT_GE(enemies, 3);
}

// In the crowd of a gang (a rider some twenty pixels tall) each limb is one block: the forearms and the
// shoes are taken into the sleeves and shins, which still reach the wrists and the soles.
TEST_F(RiderArtTest, InTheCrowdEachLimbIsOneBlockReachingAsFar) {
    for (const RiderLook& look : {scene::art::PlayerAvatar(0), scene::art::PlayerAvatar(1), scene::art::EnemyAvatar(1)}) {
        SCOPED_TRACE(look.name);
        engine::SceneObject& root = world.Create(look.name);
        scene::art::BuildRider(root, look, 1);
        // The scales are pixels per unit: at 24 the forearms and shoes are still parts of their
        // own, at 15 they are merged.
        const art_test::SeenForm small = art_test::SeenAt(root, 24);
        const art_test::SeenForm crowd = art_test::SeenAt(root, 15);
        EXPECT_EQ(crowd.parts, small.parts - 4) << "two forearms and two shoes fewer";
        EXPECT_LT(crowd.triangles, small.triangles);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(crowd.bounds.min[axis], small.bounds.min[axis], 0.06f) << "axis " << axis;
            EXPECT_NEAR(crowd.bounds.max[axis], small.bounds.max[axis], 0.06f) << "axis " << axis;
        }
    }
}

TEST_F(RiderArtTest, EvolutionShowsExactlyOneLook) {
    engine::SceneObject& root = world.Create("Leader");
    scene::art::RiderRig rig = scene::art::BuildRider(root, scene::art::PlayerAvatar(1));
    // The rows run in order on one rig, so each starts from the look the row before left: 0 to 1,
    // 1 to 2, back to 0, then 7 is held to the last look, 2, and -3 to the first, 0.
    const struct {
        int step, shown;
    } cases[] = {{1, 1}, {2, 2}, {0, 0}, {7, 2}, {-3, 0}};
    for (const auto& c : cases) {
        scene::art::ApplyEvolution(rig, c.step);
        // Every look is checked, not just the expected one, so a step that leaves two looks
        // showing fails as well.
        for (int i = 0; i < scene::art::kRiderLookCount; ++i)
            EXPECT_EQ(rig.looks[size_t(i)]->activeSelf(), i == c.shown) << "step " << c.step << " look " << i;
    }
    // Later looks add gear: the boss look is taller than the street look.
    scene::art::ApplyEvolution(rig, 0);
    // The heights can differ only if the bounds leave hidden looks out; counting all of them would
    // give the same top at both steps.
    float street = art_test::WorldBounds(root).max.y;
    scene::art::ApplyEvolution(rig, 2);
    EXPECT_GT(art_test::WorldBounds(root).max.y, street);

    // A follower that never evolves gets the street look alone; evolving it keeps that look.
    engine::SceneObject& follower = world.Create("Follower");
    scene::art::RiderRig plain = scene::art::BuildRider(follower, scene::art::PlayerAvatar(1), 1);
    ASSERT_EQ(plain.looks.size(), 1u);
    scene::art::ApplyEvolution(plain, 2);
    EXPECT_TRUE(plain.looks[0]->activeSelf());
    // Asking for no looks still builds one, so a rig is never left without a look to show.
    EXPECT_EQ(scene::art::BuildRider(world.Create("Odd"), scene::art::PlayerAvatar(1), 0).looks.size(), 1u);
}

TEST_F(RiderArtTest, ControllersCarryTheRiderParametersAndAHitClip) {
    for (bool girl : {false, true}) {
        const auto& sets = scene::art::RiderControllers(girl);
        ASSERT_GE(sets.size(), 2u);
        std::vector<float> hitLengths;
        for (const auto& controller : sets) {
            for (const char* trigger : {"idle", "hit", "dance", "lose", "sit", "ride"}) {
                // FindParameter gives an index, negative when the name is absent. The ASSERT must
                // come before the cast to size_t, which would turn -1 into a huge index.
                int p = controller->FindParameter(trigger);
                ASSERT_GE(p, 0) << trigger;
                EXPECT_EQ(controller->parameters()[size_t(p)].type, AnimatorParameterType::Trigger);
            }
            ASSERT_GE(controller->FindParameter("run"), 0);
            EXPECT_EQ(controller->parameters()[size_t(controller->FindParameter("run"))].type, AnimatorParameterType::Bool);
            ASSERT_GE(controller->FindParameter("HitSpeed"), 0);
            const engine::AnimationClip* hit = controller->FindClip("Hit");
            ASSERT_NE(hit, nullptr);
            EXPECT_GT(hit->length, 0.5f);
            hitLengths.push_back(hit->length);
        }
        // After sorting, front is the shortest hit and back the longest, so the strict comparison
        // needs just one set to differ: 0.8, 0.8, 1.0 would pass, three equal lengths would not.
        std::sort(hitLengths.begin(), hitLengths.end());
        EXPECT_LT(hitLengths.front(), hitLengths.back()) << "the sets of one kind differ";
    }
    EXPECT_NE(scene::art::RiderControllers(false).front(), scene::art::RiderControllers(true).front());
}

TEST_F(RiderArtTest, TriggersMoveTheRig) {
    engine::SceneObject& root = world.Create("Rider");
    scene::art::RiderRig rig = scene::art::BuildRider(root, scene::art::PlayerAvatar(0));
    engine::Transform* thigh = FindDeep(rig.looks[0]->transform(), "LegL");
    engine::Transform* otherLook = FindDeep(rig.looks[2]->transform(), "LegL");
    ASSERT_TRUE(thigh && otherLook);
    world.Step(2);
    // Kept as a copy, since the bone's rotation changes once the ride starts. The two steps before
    // it let the pose settle into standing first.
    engine::Quat standing = thigh->localRotation();
    rig.animator->SetTrigger("ride");
    world.Step(30);
    EXPECT_EQ(rig.animator->currentStateName(), "Ride");
    EXPECT_GT(engine::Angle(standing, thigh->localRotation()), 45) << "the legs reach forward to the pegs";
    // A look shown mid-ride is already in the pose.
    scene::art::ApplyEvolution(rig, 2);
    // No step runs between the evolution and this check, so the angle can only come from posing
    // done while the look was hidden. The baseline is the first look's thigh, which works because
    // both looks stand alike.
    EXPECT_GT(engine::Angle(standing, otherLook->localRotation()), 45);
}

}  // namespace

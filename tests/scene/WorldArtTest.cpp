// The track and what stands on it: the road's extent, the scenery kept off the road, gates showing their
// value, the hammer waiting for its hazard, the finish line's rising points, and the rule that no model
// ever draws from the game's shared random numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "ArtTestSupport.h"
#include "platform/Harness.h"
#include "platform/Random.h"
#include "platform/graphics/SharedMeshes.h"
#include "platform/rendering/RenderSettings.h"
#include "scene/art/EffectArt.h"
#include "scene/art/CountLabelArt.h"
#include "scene/art/LineArt.h"
#include "scene/art/MotorArt.h"
#include "scene/art/ObstacleArt.h"
#include "scene/art/PickupArt.h"
#include "scene/art/PropArt.h"
#include "scene/art/RiderArt.h"
#include "scene/art/TrackArt.h"

namespace {

using engine::Vec3;
namespace art = scene::art;

// Googletest constructs a new fixture for every test, so objects one test creates in `world` are
// not there for the next, and names such as "Side" or "Gate" can be used again.
class WorldArtTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
};

// The track is placed at z -20 on purpose: with a length of 300 it must end at 280, which shows
// that it runs forward from its object's own position and is not centred on it or fixed to the
// world origin.
TEST_F(WorldArtTest, TrackCoversItsLengthAndTheRoadsideStaysOffTheRoad) {
    engine::SceneObject& track = world.Create("Track");
    track.transform().SetPosition({0, 0, -20});
    art::TrackLook look = art::BuildTrack(track, 300);
    ASSERT_TRUE(look.road && look.ground);
    art_test::Box road = art_test::WorldBounds(*look.road);
    EXPECT_NEAR(road.min.z, -20, 0.01f);
    EXPECT_NEAR(road.max.z, 280, 0.01f);
    EXPECT_GE(road.size().x, art::kRoadWidth);
    EXPECT_LE(road.max.y, 0.15f) << "kerbs stay low enough to ride over";
    art_test::Box ground = art_test::WorldBounds(*look.ground);
    EXPECT_LT(ground.max.y, 0) << "grass below the road, so the two never flicker";
    EXPECT_GT(ground.size().x, 100);

    engine::SceneObject& sides = world.Create("Sides");
    art::BuildRoadside(sides, 300, art::kRoadWidth, 9);
    engine::Transform* props = sides.transform().Find("Roadside");
    ASSERT_NE(props, nullptr);
    ASSERT_GT(props->childCount(), 60);
    // Positions are kept in child order, so the second layout below is compared prop by prop,
    // order included.
    std::vector<Vec3> first;
    for (int i = 0; i < props->childCount(); ++i) {
        engine::Transform& prop = props->GetChild(i);
        first.push_back(prop.position());
        art_test::Box b = art_test::WorldBounds(prop.sceneObject());
        ASSERT_FALSE(b.empty());
        // Nothing reaches onto the road or its kerbs (a lamp's arm comes closest).
        float nearest = b.min.x > 0 ? b.min.x : (b.max.x < 0 ? -b.max.x : 0.0f);
        // `nearest` is the gap between the road's centre line and the prop's closer edge: a prop
        // spanning x 5 to 7 gives 5, one spanning -8 to -6 gives 6. One that straddles the centre
        // line gives 0 and so fails.
        EXPECT_GT(nearest, art::kRoadWidth * 0.5f + 1) << prop.sceneObject().name() << " at x " << prop.position().x;
    }
    // The same seed lays out the same scenery.
    engine::SceneObject& again = world.Create("Again");
    // Same length, width and seed under a different parent. The child counts are asserted equal
    // before the loop, which keeps the index into `first` in range.
    art::BuildRoadside(again, 300, art::kRoadWidth, 9);
    engine::Transform* props2 = again.transform().Find("Roadside");
    ASSERT_EQ(props2->childCount(), props->childCount());
    for (int i = 0; i < props2->childCount(); ++i) EXPECT_EQ(props2->GetChild(i).position(), first[size_t(i)]);
}

// ApplyRunEnvironment writes to the static RenderSettings, so each pass reads back what that
// environment left there and compares it with its own description.
TEST_F(WorldArtTest, EnvironmentsSetSkyAndFog) {
    for (int i = 0; i < art::kRunEnvironmentCount; ++i) {
        art::ApplyRunEnvironment(i);
        EXPECT_TRUE(engine::RenderSettings::fog);
        EXPECT_EQ(engine::RenderSettings::fogColor, art::RunEnvironmentOf(i).fogColor);
        EXPECT_EQ(engine::RenderSettings::skybox, art::RunEnvironmentOf(i).sky);
        EXPECT_LT(engine::RenderSettings::fogStartDistance, engine::RenderSettings::fogEndDistance);
    }
    // An index one past the last comes round to the first environment's fog. The line after it
    // shows that two neighbours differ, so this equality is not met just by all of them sharing
    // one colour.
    EXPECT_EQ(art::RunEnvironmentOf(art::kRunEnvironmentCount).fogColor, art::RunEnvironmentOf(0).fogColor);
    EXPECT_NE(art::RunEnvironmentOf(1).fogColor, art::RunEnvironmentOf(0).fogColor);
    // The settings are static and outlive the fixture, so they are put back by hand for whatever
    // runs next in the same process.
    engine::RenderSettings::Reset();
}

TEST_F(WorldArtTest, GatesShowTheirValueAndTint) {
    engine::SceneObject& root = world.Create("Gate");
    art::GateLook gate = art::BuildGate(root, art::GateKind::Bikes, 9);
    ASSERT_TRUE(gate.valueText && gate.panel && gate.icon);
    art::SetGateValue(gate, "+5", true);
    // A copy, taken while the gate is still good: the next SetGateValue recolours the same panel,
    // so reading it later would compare the colour with itself.
    engine::Color good = gate.panel->color;
    EXPECT_EQ(gate.valueText->text, "+5");
    art::SetGateValue(gate, "-3", false);
    EXPECT_EQ(gate.valueText->text, "-3");
    EXPECT_NE(gate.panel->color, good);
    EXPECT_LT(gate.panel->color.a, 1) << "see-through";
    EXPECT_GT(gate.panel->color.r, gate.panel->color.b) << "bad gates are red";
    // The value reads in front of the panel, towards the oncoming gang (-z).
    EXPECT_LT(gate.valueText->transform().position().z, gate.panel->transform().position().z);
    // The gate was built 9 wide and measures 9.8 over everything, so the feet add 0.8 in all.
    art_test::Box b = art_test::WorldBounds(root);
    EXPECT_NEAR(b.size().x, 9.8f, 0.05f);  // the posts' feet stand just outside the width

    // Halves lose their fraction towards zero, for both signs: 2.5 reads "+2" and -2.5 reads "-2",
    // where rounding down would give "-3". Zero carries no sign, and a multiplier takes "x" in
    // place of the plus.
    const struct {
        float value;
        bool multiply;
        const char* text;
    } cases[] = {{5, false, "+5"}, {2.5f, false, "+2"}, {-3, false, "-3"}, {-2.5f, false, "-2"}, {0, false, "0"}, {2, true, "x2"}};
    for (const auto& c : cases) EXPECT_EQ(art::GateValueText(c.value, c.multiply), c.text) << c.value;
}

// Requests outside one to three are brought into that range: 0 still gives one spot and 5 gives
// three.
TEST_F(WorldArtTest, SpawnPointsHoldOneToThreeBikesApart) {
    const struct {
        int asked;
        size_t spots;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {5, 3}};
    for (const auto& c : cases) {
        std::vector<Vec3> offsets = art::BikeSpawnOffsets(c.asked);
        ASSERT_EQ(offsets.size(), c.spots) << c.asked;
        // Starting `j` after `i` compares each pair once and never a spot with itself. Three spots
        // make three pairs; a single spot makes none.
        for (size_t i = 0; i < offsets.size(); ++i)
            for (size_t j = i + 1; j < offsets.size(); ++j) EXPECT_GT(glm::length(offsets[i] - offsets[j]), 2.0f) << "room for a bike";
    }
    engine::SceneObject& group = world.Create("Group");
    group.transform().SetPosition({6, 0, 40});
    auto spots = art::BuildBikeSpawnPoint(group, 3);
    ASSERT_EQ(spots.size(), 3u);
    // The group is moved but not turned, so a spot's world position is simply the group's position
    // plus its offset. Placing it away from the origin would expose spots left in local
    // coordinates.
    EXPECT_EQ(spots[1]->position(), Vec3(6, 0, 40) + art::BikeSpawnOffsets(3)[1]);
}

TEST_F(WorldArtTest, HammerWaitsRaisedUntilItsAnimatorIsEnabled) {
    engine::SceneObject& root = world.Create("Hammer");
    art::HammerParts hammer = art::BuildHammer(root);
    ASSERT_TRUE(hammer.pivot && hammer.smokePoint && hammer.animator && hammer.swing);
    EXPECT_FALSE(hammer.animator->enabled());
    EXPECT_EQ(&hammer.animator->sceneObject(), &root);
    // The pose is sampled after 30 frames, not at once, so the comparison after 30 more is between
    // two moments of waiting. It is an exact comparison: even a slight drift fails.
    world.Step(30);
    engine::Quat waiting = hammer.pivot->localRotation();
    world.Step(30);
    EXPECT_EQ(hammer.pivot->localRotation(), waiting) << "still while disabled";
    hammer.animator->SetEnabled(true);
    world.Step(20);
    // The angle is in degrees, since two rotations are never as much as 10 radians apart. The
    // pivot has to have visibly swung within the 20 frames since the animator was enabled.
    EXPECT_GT(engine::Angle(waiting, hammer.pivot->localRotation()), 10);
    EXPECT_LT(hammer.smokePoint->position().y, 1) << "the puff rises from the road";
}

TEST_F(WorldArtTest, FinishPointsRiseRowByRow) {
    engine::SceneObject& root = world.Create("Finish");
    art::FinishLineLook finish = art::BuildFinishLine(root, art::kRoadWidth, 8);
    ASSERT_TRUE(finish.lineHolder);
    ASSERT_EQ(finish.endPlusPoints.size(), 8u);
    // Starts at the second point because each one is compared with the one before it. Both
    // comparisons are strict, so two rows at the same height or depth fail.
    for (size_t r = 1; r < finish.endPlusPoints.size(); ++r) {
        EXPECT_GT(finish.endPlusPoints[r]->position().z, finish.endPlusPoints[r - 1]->position().z);
        EXPECT_GT(finish.endPlusPoints[r]->position().y, finish.endPlusPoints[r - 1]->position().y);
    }
    // A row stops 0.2 below its point: on the step's top.
    engine::Transform* step = root.transform().Find("Multipliers/Step 1");
    // Steps are named from 1 while the points are indexed from 0, so "Step 1" belongs to
    // `endPlusPoints[0]`.
    ASSERT_NE(step, nullptr);
    EXPECT_NEAR(finish.endPlusPoints[0]->position().y - 0.2f, art_test::WorldBounds(step->sceneObject()).max.y, 0.01f);
}

TEST_F(WorldArtTest, CountBadgeGrowsWithTheNumber) {
    engine::SceneObject& root = world.Create("Count");
    art::CountLabel label = art::BuildCountLabel(root);
    ASSERT_TRUE(label.text && label.badge);
    label.text->SetText("7");
    // A frame is run after each text change before the badge is measured, so that the badge may
    // follow the text during the update instead of inside SetText.
    world.Step();
    float narrow = label.badge->size.x;
    label.text->SetText("128");
    world.Step();
    EXPECT_GT(label.badge->size.x, narrow);
    EXPECT_GT(label.badge->size.x, label.text->worldSize().x) << "the badge frames the digits";
    // The face looks along minus forward, so this is the upward part of its direction. Above 0.3
    // means a tilt of more than about 17 degrees.
    EXPECT_GT(-root.transform().forward().y, 0.3f) << "its face (towards -z) tilts up to a camera above";
}

// What a model turns into as it gets small on screen (its coarse and far forms) stands where the model
// stands and is about its size, so nothing jumps or shrinks as the gang rides up to it.
TEST_F(WorldArtTest, SmallerFormsKeepTheModelsPlaceAndSize) {
    // Everything hangs under one root so that a single search below collects the meshes of all the
    // models. A new kind of scenery is covered only if it is built here too.
    engine::SceneObject& root = world.Create("World");
    for (int i = 0; i < art::kSideObstacleKindCount; ++i) art::BuildSideObstacle(world.Create("Side", root), art::SideObstacleKind(i));
    for (int i = 0; i < art::kAlignedObstacleKindCount; ++i)
        art::BuildAlignedObstacle(world.Create("Aligned", root), art::AlignedObstacleKind(i), 14);
    art::BuildHammer(world.Create("Hammer", root));
    art::BuildGate(world.Create("Gate", root), art::GateKind::Bikes);
    art::BuildCash(world.Create("Cash", root));
    art::BuildTrack(world.Create("Track", root), 72);
    art::BuildRoadside(world.Create("Roadside", root), 200, art::kRoadWidth, 4);
    std::vector<Vec3> points;
    for (int i = 0; i < 16; ++i) points.push_back({float(i) * 5, 0, 0});
    for (int look = 0; look < art::kLookPropSetCount; ++look) art::BuildLookProps(world.Create("Look", root), look, points);
    art::BuildEndLine(world.Create("End", root), art::kRoadWidth);
    art::BuildFinishLine(world.Create("Finish", root), art::kRoadWidth);

    const engine::MeshLibrary& library = engine::SharedMeshes();
    // A set, because many renderers may share one mesh and each mesh needs checking once. The
    // search includes inactive objects.
    std::set<engine::MeshId> meshes;
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) meshes.insert(r->mesh());
    int smaller = 0;
    for (engine::MeshId mesh : meshes) {
        const engine::MeshBounds full = library.Bounds(mesh);
        // The tolerance grows with the model: a bounding radius of 2 allows 0.22 on each side. The
        // fixed 0.02 keeps tiny meshes from being held to almost nothing.
        const float slack = 0.1f * library.BoundingRadius(mesh) + 0.02f;
        // Sizes run from large to small, and `last` starts as the full mesh, so a form is checked
        // when it first appears and not again at the next size. A form of 0 means nothing is
        // drawn, which leaves no bounds to compare.
        engine::MeshId last = mesh;
        for (float pixels : {60.0f, 30.0f, 15.0f, 8.0f, 4.0f, 2.0f}) {
            engine::MeshId form = library.FormAt(mesh, pixels);
            if (form == 0 || form == last) continue;
            last = form;
            ++smaller;
            const engine::MeshBounds b = library.Bounds(form);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(b.min[axis], full.min[axis], slack) << library.Name(form) << " axis " << axis;
                EXPECT_NEAR(b.max[axis], full.max[axis], slack) << library.Name(form) << " axis " << axis;
            }
        }
    }
    // Without this the loops above would pass even if no mesh had a smaller form.
    EXPECT_GT(smaller, 10) << "the scenery has smaller forms to check";
}

// A part laid over another (a drum's band over its can, a cone's rings, the rims on a tyre stack) loses
// its facets at the same distance as what it lies on: a coarser band would sink into a finer can.
TEST_F(WorldArtTest, OverlaysChangeFormWithWhatTheyLieOn) {
    const engine::MeshLibrary& library = engine::SharedMeshes();
    // The form a mesh takes at `distance` with a lens of 800 pixels per unit at one unit away: "" for the
    // full one, else the form's suffix ("/distant", "/far"); "hidden" when nothing is drawn.
    auto formAt = [&](engine::MeshId mesh, float distance) -> std::string {
        // Size on screen falls with distance: a radius of 0.5 at distance 10 gives 40 pixels. Each
        // mesh uses its own radius, so a band and its can reach a given pixel size at different
        // distances, and their agreement has to come from the forms themselves.
        const engine::MeshId form = library.FormAt(mesh, library.BoundingRadius(mesh) * 800 / distance);
        if (!form) return "hidden";
        // Relies on a form's name being the full mesh's name with a suffix added; a shorter name
        // would make `substr` throw.
        return std::string(library.Name(form).substr(library.Name(mesh).size()));
    };
    for (art::SideObstacleKind kind : {art::SideObstacleKind::Barrels, art::SideObstacleKind::Cones, art::SideObstacleKind::Tyres}) {
        engine::SceneObject& root = world.Create("Side");
        art::BuildSideObstacle(root, kind);
        const auto renderers = root.GetComponentsInChildren<engine::MeshRenderer>(true);
        ASSERT_EQ(renderers.size(), 2u);
        // Depends on build order: the first renderer is the body and the second the part laid over
        // it. The count of exactly two is asserted first, so another part added to one of these
        // models stops the test here.
        const engine::MeshId under = renderers[0]->mesh(), over = renderers[1]->mesh();
        std::set<std::string> seen;
        // Steps of 7 percent sample near distances finely and far ones coarsely, in about fifty
        // steps from 5 to 170.
        for (float distance = 5; distance < 170; distance *= 1.07f) {
            const std::string form = formAt(over, distance);
            // The overlay may vanish before the body does. The reverse is not excused: an overlay
            // still drawn over a hidden body fails the comparison below.
            if (form == "hidden") continue;
            EXPECT_EQ(form, formAt(under, distance)) << library.Name(over) << " at " << distance;
            seen.insert(form);
        }
        // Two different forms must have been compared, the full one counting as one of them, or
        // the match would prove nothing about changes.
        EXPECT_GE(seen.size(), 2u) << library.Name(over) << " changes form on the way";
    }
}

TEST_F(WorldArtTest, ModelsNeverDrawFromTheSharedRandomNumbers) {
    // The level builder's draws are scripted in tests and follow a fixed order: building any model
    // in between must not consume one.
    engine::Random::Script({0.1f, 0.2f, 0.3f});
    engine::SceneObject& root = world.Create("Everything");
    for (int i = 0; i < art::kMotorStyleCount; ++i) art::BuildCollectableMotor(world.Create("Bike", root), art::MotorStyle(i));
    for (int i = 0; i < art::kPlayerAvatarCount; ++i) art::BuildRider(world.Create("Rider", root), art::PlayerAvatar(i));
    for (int i = 0; i < art::kSideObstacleKindCount; ++i) art::BuildSideObstacle(world.Create("Side", root), art::SideObstacleKind(i));
    for (int i = 0; i < art::kAlignedObstacleKindCount; ++i)
        art::BuildAlignedObstacle(world.Create("Aligned", root), art::AlignedObstacleKind(i));
    // Effects are played and the hammer's animator is enabled, so that draws made while running
    // are caught as well as draws made while building.
    for (int i = 0; i < art::kEffectKindCount; ++i) art::BuildEffect(world.Create("Effect", root), art::EffectKind(i)).Play();
    art::BuildHammer(world.Create("Hammer", root)).animator->SetEnabled(true);
    art::BuildGate(world.Create("Gate", root), art::GateKind::Coins);
    art::BuildCash(world.Create("Cash", root));
    art::BuildTrack(world.Create("Track", root), 200);
    art::BuildRoadside(world.Create("Roadside", root), 200, art::kRoadWidth, 4);
    art::BuildEndLine(world.Create("End", root), art::kRoadWidth);
    art::BuildFinishLine(world.Create("Finish", root), art::kRoadWidth);
    art::BuildCountLabel(world.Create("Count", root));
    world.Step(60);
    // All three scripted numbers must still be waiting after the builds and the 60 frames. A
    // single draw would leave two.
    EXPECT_EQ(engine::Random::ScriptRemaining(), 3u);
}

}  // namespace

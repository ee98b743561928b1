// The motorbikes: the parts the Bike component moves exist where it expects them, every style is a
// two-unit bike standing on its wheels, and the styles really look different.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ArtTestSupport.h"
#include "platform/Engine.h"
#include "platform/graphics/SharedMeshes.h"
#include "platform/rendering/SpriteRenderer.h"
#include "scene/art/Hover.h"
#include "scene/art/MotorArt.h"
#include "scene/art/RiderArt.h"
#include "platform/Harness.h"

namespace {

using engine::Ref;
using engine::Transform;
using engine::Vec3;
using scene::art::MotorStyle;

class MotorArtTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
};

TEST_F(MotorArtTest, EveryStyleHasThePartsTheBikeMoves) {
    for (int i = 0; i < scene::art::kMotorStyleCount; ++i) {
        MotorStyle style = MotorStyle(i);
        SCOPED_TRACE(scene::art::MotorStyleName(style));
        engine::SceneObject& root = world.Create(std::string("Bike ") + scene::art::MotorStyleName(style));
        root.transform().SetPosition({float(i) * 5, 0, 0});
        scene::art::MotorParts parts = scene::art::BuildMotor(root, style);

        ASSERT_TRUE(parts.bodyHolder && parts.steeringHolder && parts.charcterPos);
        EXPECT_EQ(parts.bodyHolder->parent(), &root.transform());
        EXPECT_TRUE(parts.steeringHolder->IsChildOf(*parts.bodyHolder)) << "the bars lean with the body";
        EXPECT_EQ(parts.charcterPos->parent(), parts.bodyHolder.get()) << "the rider leans with the body";
        EXPECT_EQ(parts.charcterPos->sceneObject().name(), "charcterPos");

        ASSERT_EQ(parts.wheels.size(), 2u);
        for (const Ref<Transform>& wheel : parts.wheels) {
            ASSERT_TRUE(wheel);
            EXPECT_EQ(wheel->parent(), parts.bodyHolder.get());
            // A wheel stands on the ground: its lowest point is at y = 0.
            art_test::Box b = art_test::WorldBounds(wheel->sceneObject());
            EXPECT_NEAR(b.min.y, 0, 0.03f);
            EXPECT_GE(wheel->sceneObject().GetComponents<engine::MeshRenderer>().size(), 2u) << "tyre and rim";
        }
        EXPECT_GT(parts.wheels[0]->localPosition().z, parts.wheels[1]->localPosition().z) << "front wheel first";
        EXPECT_NEAR(parts.wheels[1]->localPosition().y, parts.wheelRadius, 1e-5f);

        ASSERT_TRUE(parts.engineSmoke);
        EXPECT_TRUE(parts.engineSmoke->transform().IsChildOf(*parts.bodyHolder));
        EXPECT_LT(parts.engineSmoke->transform().forward().z, -0.9f) << "smoke blows backwards";
        ASSERT_TRUE(parts.engineSkideMarks);
        EXPECT_FALSE(parts.engineSkideMarks->emitting);
        EXPECT_FALSE(parts.engineSkideMarks->transform().IsChildOf(*parts.bodyHolder)) << "marks stay on the road";

        ASSERT_FALSE(parts.paintRenderers.empty());
        for (const Ref<engine::MeshRenderer>& r : parts.paintRenderers) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->sharedMaterial()->color, parts.defaultPaint);
        }

        // About two units long, standing on its wheels, narrower than it is long.
        art_test::Box b = art_test::WorldBounds(root);
        EXPECT_GT(b.size().z, 1.7f);
        EXPECT_LT(b.size().z, 2.5f);
        EXPECT_NEAR(b.min.y, 0, 0.03f);
        EXPECT_LT(b.size().x, b.size().z * 0.5f);
    }
}

TEST_F(MotorArtTest, StylesDifferInShapeAndColour) {
    std::set<engine::MeshId> bodies;
    std::set<unsigned> paints;
    std::set<int> lengths;
    for (int i = 0; i < scene::art::kMotorStyleCount; ++i) {
        engine::SceneObject& root = world.Create("Bike");
        scene::art::MotorParts parts = scene::art::BuildMotor(root, MotorStyle(i));
        bodies.insert(parts.paintRenderers.front()->mesh());
        paints.insert(unsigned(parts.defaultPaint.r * 255) << 16 | unsigned(parts.defaultPaint.g * 255) << 8 |
                      unsigned(parts.defaultPaint.b * 255));
        art_test::Box b = art_test::WorldBounds(root);
        lengths.insert(int(std::lround(b.size().z * 20)) * 1000 + int(std::lround(b.size().y * 20)));
    }
    EXPECT_EQ(bodies.size(), size_t(scene::art::kMotorStyleCount));
    EXPECT_EQ(paints.size(), size_t(scene::art::kMotorStyleCount));
    EXPECT_EQ(lengths.size(), size_t(scene::art::kMotorStyleCount)) << "silhouettes of distinct size";
}

TEST_F(MotorArtTest, BikesOfOneStyleShareTheirMeshesAndPaintFollowsTheColour) {
    engine::SceneObject& a = world.Create("A");
    engine::SceneObject& b = world.Create("B");
    size_t meshesBefore = 0;
    scene::art::MotorParts first = scene::art::BuildMotor(a, MotorStyle::Dirt);
    meshesBefore = engine::SharedMeshes().IdLimit();
    scene::art::MotorParts second = scene::art::BuildMotor(b, MotorStyle::Dirt);
    EXPECT_EQ(engine::SharedMeshes().IdLimit(), meshesBefore) << "a second bike adds no meshes";
    EXPECT_EQ(first.paintRenderers.front()->mesh(), second.paintRenderers.front()->mesh());

    for (int colour = 0; colour < scene::art::kBikeColorCount; ++colour) {
        scene::art::PaintMotor(second, scene::art::BikeColorMaterial(colour));
        for (const Ref<engine::MeshRenderer>& r : second.paintRenderers)
            EXPECT_EQ(r->sharedMaterial()->color, scene::art::BikeColor(colour));
    }
    EXPECT_EQ(first.paintRenderers.front()->sharedMaterial()->color, first.defaultPaint) << "the other bike keeps its paint";
    EXPECT_EQ(scene::art::BikeColor(-1), scene::art::BikeColor(0));
    EXPECT_EQ(scene::art::BikeColor(scene::art::kBikeColorCount), scene::art::BikeColor(0));
}

TEST_F(MotorArtTest, LeaningTheBodyTiltsTheWheelsAndTheSeat) {
    engine::SceneObject& root = world.Create("Bike");
    scene::art::MotorParts parts = scene::art::BuildMotor(root, MotorStyle::Sport);
    Vec3 seatBefore = parts.charcterPos->position();
    parts.bodyHolder->SetLocalRotation(engine::Euler(0, 0, -20));
    EXPECT_GT(std::fabs(parts.charcterPos->position().x - seatBefore.x), 0.05f);
    EXPECT_NEAR(parts.wheels[0]->eulerAngles().z, 340, 0.5f);
    // The handlebar turns about its own raked axis without moving the wheels.
    Vec3 wheelBefore = parts.wheels[0]->position();
    parts.steeringHolder->SetLocalRotation(parts.steeringHolder->localRotation() * engine::Euler(0, 35, 0));
    EXPECT_EQ(parts.wheels[0]->position(), wheelBefore);
}

// Seen from the run camera a gang bike is a few dozen pixels long: with its rider it is a few hundred
// triangles in fewer parts than close up, and still the same shape: every far form together fills the box
// the full model fills (no wheel, bars or lamp lost on the way). Close up, every part is at full detail.
TEST_F(MotorArtTest, SeenSmallABikeAndItsRiderAreAFewHundredTrianglesOfTheSameShape) {
    engine::SceneObject& riderRoot = world.Create("Rider");
    scene::art::BuildRider(riderRoot, scene::art::PlayerAvatar(2), 1);
    for (int i = 0; i < scene::art::kMotorStyleCount; ++i) {
        MotorStyle style = MotorStyle(i);
        SCOPED_TRACE(scene::art::MotorStyleName(style));
        engine::SceneObject& root = world.Create("Bike");
        const scene::art::MotorParts parts = scene::art::BuildMotor(root, style);
        // Pixels per unit: a bike (about a unit of radius) filling a showroom, then 60 pixels across, then 25.
        const art_test::SeenForm close = art_test::SeenAt(root, 1000);
        const art_test::SeenForm mid = art_test::SeenAt(root, 30);
        const art_test::SeenForm far = art_test::SeenAt(root, 12);
        // In the crowd of a gang from the run camera (a bike some 50 pixels long) no more than seen small, and
        // the gang's own bike and the rival gang's clearly fewer; the near bikes (80 pixels and more) keep more.
        const art_test::SeenForm crowd = art_test::SeenAt(root, 25);
        const art_test::SeenForm near = art_test::SeenAt(root, 40);
        EXPECT_LE(crowd.triangles, mid.triangles);
        if (style == MotorStyle::Sport || style == MotorStyle::Chopper) {
            EXPECT_LT(crowd.triangles * 4, mid.triangles * 3) << crowd.triangles << " of " << mid.triangles;
        }
        EXPECT_GT(near.triangles, mid.triangles);
        EXPECT_LT(crowd.parts, close.parts);
        // In the crowd a bike is a handful of parts: past the nearest rows its wheels are in the frame's form
        // (the box below still holds them) and nothing under a wheel is drawn; the nearest keep their own.
        const art_test::SeenForm pastNearest = art_test::SeenAt(root, 20);
        EXPECT_LE(pastNearest.parts, 7);
        for (const Ref<Transform>& wheel : parts.wheels) {
            EXPECT_EQ(art_test::SeenAt(wheel->sceneObject(), 20).parts, 0);
            EXPECT_GT(art_test::SeenAt(wheel->sceneObject(), 40).parts, 0);
        }
        int renderers = int(root.GetComponentsInChildren<engine::MeshRenderer>().size());
        EXPECT_EQ(close.parts, renderers);
        size_t full = 0;
        for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>())
            full += engine::SharedMeshes().Find(r->mesh())->TriangleCount();
        EXPECT_EQ(close.triangles, full);
        EXPECT_LT(mid.triangles * 2, full);
        EXPECT_LT(far.parts, close.parts) << "far off the bars are part of the body";
        const art_test::SeenForm farRider = art_test::SeenAt(riderRoot, 12);
        EXPECT_LT(far.triangles + farRider.triangles, 650u) << far.triangles << " + " << farRider.triangles;
        for (const art_test::SeenForm* seen : {&mid, &far, &crowd, &pastNearest}) {
            for (int axis = 0; axis < 3; ++axis) {
                // Within the thinnest wires, which far off are left out.
                EXPECT_NEAR(seen->bounds.min[axis], close.bounds.min[axis], 0.1f) << "axis " << axis;
                EXPECT_NEAR(seen->bounds.max[axis], close.bounds.max[axis], 0.1f) << "axis " << axis;
            }
        }
    }
}

TEST_F(MotorArtTest, CollectableBikeCarriesABobbingMarkerAboveIt) {
    engine::SceneObject& root = world.Create("Waiting");
    root.transform().SetPosition({4, 0, 30});
    scene::art::CollectableMotorParts parts = scene::art::BuildCollectableMotor(root, MotorStyle::Scooter);
    ASSERT_TRUE(parts.marker);
    ASSERT_TRUE(parts.motor.bodyHolder);
    EXPECT_FALSE(parts.marker->transform().IsChildOf(*parts.motor.bodyHolder)) << "the marker does not lean";
    engine::Transform* arrow = parts.marker->transform().Find("Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(parts.marker->GetComponentInChildren<engine::SpriteRenderer>(), nullptr) << "the ground ring";

    float lowest = 1e9f, highest = -1e9f;
    for (int f = 0; f < 90; ++f) {
        world.Step();
        lowest = std::min(lowest, arrow->position().y);
        highest = std::max(highest, arrow->position().y);
    }
    EXPECT_GT(lowest, 2.0f) << "above the rider";
    EXPECT_GT(highest - lowest, 0.2f) << "it bobs";
    parts.marker->SetActive(false);  // joining the gang hides it; the bike stays
    EXPECT_TRUE(parts.motor.bodyHolder->sceneObject().activeInHierarchy());
}

TEST_F(MotorArtTest, SeatedRiderSitsOnTheSeat) {
    for (int i = 0; i < scene::art::kMotorStyleCount; ++i) {
        SCOPED_TRACE(scene::art::MotorStyleName(MotorStyle(i)));
        engine::SceneObject& bike = world.Create("Bike");
        bike.transform().SetPosition({float(i) * 6, 0, 0});
        scene::art::MotorParts parts = scene::art::BuildMotor(bike, MotorStyle(i));
        engine::SceneObject& rider = world.Create("Rider", parts.charcterPos->parent());
        rider.transform().SetLocalPosition(parts.charcterPos->localPosition());
        scene::art::BuildRider(rider, scene::art::PlayerAvatar(i));
        // The pelvis rests on the seat: its underside within a few centimetres of the seat's top.
        engine::Transform* pelvis = rider.transform().Find("Rig/Look 0/Hips/Pelvis");
        ASSERT_NE(pelvis, nullptr);
        float underside = art_test::WorldBounds(pelvis->sceneObject()).min.y;
        engine::Transform* seat = parts.bodyHolder->Find("Body seat");
        ASSERT_NE(seat, nullptr);
        art_test::Box cushion = art_test::WorldBounds(seat->sceneObject());
        EXPECT_NEAR(underside, parts.charcterPos->position().y + scene::art::kRiderSeatHeight, 0.03f);
        EXPECT_GE(underside, cushion.min.y);
        EXPECT_LE(underside, cushion.max.y + 0.05f);
        engine::Vec3 hips = pelvis->parent()->position();
        EXPECT_GT(hips.y, 0.55f);
    }
}

}  // namespace

// Shapes with their hidden faces left out: exactly the faces asked for are kept, each still wound outwards.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ArtTestSupport.h"
#include "platform/graphics/MeshLibrary.h"
#include "scene/art/MeshKit.h"
#include "scene/art/TrimmedShapes.h"

namespace {

using engine::MeshData;
using engine::Vec3;
namespace trimmed = scene::art::trimmed;
using scene::art::MeshKit;

Vec3 FaceNormal(const MeshData& mesh, size_t triangle) {
    const Vec3& a = mesh.positions[mesh.indices[3 * triangle]];
    const Vec3& b = mesh.positions[mesh.indices[3 * triangle + 1]];
    const Vec3& c = mesh.positions[mesh.indices[3 * triangle + 2]];
    return glm::normalize(glm::cross(b - a, c - a));
}

TEST(TrimmedShapes, BoxKeepsTheNamedFacesWoundOutwards) {
    const struct {
        uint8_t side;
        Vec3 out;
    } faces[] = {{trimmed::kLeft, {-1, 0, 0}}, {trimmed::kRight, {1, 0, 0}}, {trimmed::kBottom, {0, -1, 0}},
                 {trimmed::kTop, {0, 1, 0}},   {trimmed::kFront, {0, 0, -1}}, {trimmed::kBack, {0, 0, 1}}};
    for (const auto& f : faces) {
        MeshData face = trimmed::Box(f.side);
        ASSERT_EQ(face.TriangleCount(), 2u) << int(f.side);
        EXPECT_EQ(engine::MeshLibrary::Validate(face), "");
        for (size_t t = 0; t < 2; ++t) EXPECT_GT(glm::dot(FaceNormal(face, t), f.out), 0.999f) << int(f.side);
        for (const Vec3& p : face.positions) EXPECT_FLOAT_EQ(glm::dot(p, f.out), 0.5f) << "on the box's own face";
    }
    // All six together are the whole box, closed and outward.
    EXPECT_NEAR(art_test::SignedVolume(trimmed::Box(trimmed::kAllSides)), 1.0f, 1e-5f);
    // A kerb block: its top and long sides, nothing facing down or along the road.
    MeshData kerb = trimmed::Box(trimmed::kTop | trimmed::kLeft | trimmed::kRight);
    ASSERT_EQ(kerb.TriangleCount(), 6u);
    for (size_t t = 0; t < kerb.TriangleCount(); ++t) {
        Vec3 n = FaceNormal(kerb, t);
        EXPECT_GT(n.y, -0.5f);
        EXPECT_LT(std::abs(n.z), 0.5f);
    }
}

TEST(TrimmedShapes, OnlyAndWithoutFacesSplitAShapeBetweenThem) {
    const Vec3 down{0, -1, 0};
    MeshData cone = engine::Meshes::Cone(7);
    MeshData base = trimmed::OnlyFaces(cone, down), spike = trimmed::WithoutFaces(cone, down);
    ASSERT_GT(base.TriangleCount(), 0u);
    ASSERT_GT(spike.TriangleCount(), 0u);
    EXPECT_EQ(base.TriangleCount() + spike.TriangleCount(), cone.TriangleCount());
    EXPECT_EQ(engine::MeshLibrary::Validate(base), "");
    EXPECT_EQ(engine::MeshLibrary::Validate(spike), "");
    for (size_t t = 0; t < base.TriangleCount(); ++t) EXPECT_GT(glm::dot(FaceNormal(base, t), down), 0.99f);
    for (size_t t = 0; t < spike.TriangleCount(); ++t) EXPECT_GT(FaceNormal(spike, t).y, 0) << "the sides lean up";
    // Corners stay shared between the triangles kept, as in the shape they came from.
    EXPECT_LE(spike.VertexCount(), cone.VertexCount());
    EXPECT_EQ(trimmed::Spike(7).indices, spike.indices);
}

// The cameras behind and above a model on the road see its front, top and sides; what faces away from all
// of them goes, and nothing any of them could see.
TEST(TrimmedShapes, SeenFromTheRoadKeepsEveryFaceACameraCanSee) {
    const trimmed::Viewers viewers;
    // Camera positions over the whole region, relative to the model, edges included.
    std::vector<Vec3> cameras;
    for (float behind = viewers.nearestBehind; behind <= viewers.farthestBehind + 0.01f; behind += 9.0f)
        for (float up = viewers.lowest; up <= viewers.highest + 0.01f; up += 5.0f)
            for (float side : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
                cameras.push_back({side * (viewers.sideways + viewers.sidewaysPerBehind * behind), up, -behind});
    auto seenBySome = [&](const Vec3& n) {
        for (const Vec3& c : cameras)
            if (glm::dot(n, c) > 1e-4f) return true;
        return false;
    };
    const struct {
        const char* name;
        MeshData shape;
    } shapes[] = {{"box", engine::Meshes::Box()},
                  {"sphere", engine::Meshes::Sphere(12, 8)},
                  {"cylinder", engine::Meshes::Cylinder(10)},
                  {"cone", engine::Meshes::Cone(7)}};
    for (const auto& s : shapes) {
        MeshData seen = trimmed::SeenFrom(s.shape, viewers);
        EXPECT_EQ(engine::MeshLibrary::Validate(seen), "") << s.name;
        EXPECT_LT(seen.TriangleCount(), s.shape.TriangleCount()) << s.name << ": its back goes";
        size_t visible = 0;
        for (size_t t = 0; t < s.shape.TriangleCount(); ++t) visible += seenBySome(FaceNormal(s.shape, t));
        EXPECT_EQ(seen.TriangleCount(), visible) << s.name;
        for (size_t t = 0; t < seen.TriangleCount(); ++t) EXPECT_TRUE(seenBySome(FaceNormal(seen, t))) << s.name;
    }
    // A box keeps its top and every side a camera looks at: its back goes while within a quarter turn or so
    // of facing on down the road (turned 45 degrees, both back faces show to cameras off to the side), its
    // underside always.
    const struct {
        float yaw;
        size_t faces;
    } turned[] = {{0, 4}, {20, 4}, {45, 5}, {75, 4}};
    for (const auto& t : turned) {
        MeshKit kit;
        kit.Add(engine::Meshes::Box(), {0, 0, 0}, {1, 1, 1}, engine::Euler(0, t.yaw, 0));
        EXPECT_EQ(trimmed::SeenFrom(kit.data()).TriangleCount(), 2 * t.faces) << t.yaw;
    }
}

}  // namespace

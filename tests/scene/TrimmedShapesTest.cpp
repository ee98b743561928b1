// Shapes with their hidden faces left out: exactly the faces asked for are kept, each still wound outwards.
#include <gtest/gtest.h>

#include <cmath>

#include "ArtTestSupport.h"
#include "platform/graphics/MeshLibrary.h"
#include "scene/art/TrimmedShapes.h"

namespace {

using engine::MeshData;
using engine::Vec3;
namespace trimmed = scene::art::trimmed;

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

}  // namespace

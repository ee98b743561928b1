// The procedural shapes: every one must be watertight where it is a solid, wound outward, flat shaded
// with unit normals, and of the documented unit size.
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/graphics/MeshLibrary.h"
#include "platform/graphics/Meshes.h"

namespace engine {
namespace {

struct ShapeCase {
    const char* name;
    std::function<MeshData()> build;
    bool closed;
    Vec3 boundsMin, boundsMax;
    float volumeMin, volumeMax;  // of the solid, for closed shapes
};

const ShapeCase kShapes[] = {
    {"box", [] { return Meshes::Box(); }, true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.999f, 1.001f},
    // A faceted sphere is a little smaller than the round one (pi / 6 = 0.5236).
    {"sphere", [] { return Meshes::Sphere(); }, true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.42f, 0.5236f},
    {"sphere_coarse", [] { return Meshes::Sphere(3, 2); }, true, {-0.25f, -0.5f, -0.433f}, {0.5f, 0.5f, 0.433f}, 0.05f, 0.5236f},
    {"cylinder", [] { return Meshes::Cylinder(); }, true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.7f, 0.7854f},
    {"capsule", [] { return Meshes::Capsule(); }, true, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 1.1f, 1.309f},
    {"cone", [] { return Meshes::Cone(); }, true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.23f, 0.2618f},
    {"wedge", [] { return Meshes::Wedge(); }, true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.499f, 0.501f},
    // Torus of tube 0.15 on a 0.35 ring: 2 pi^2 R r^2 = 0.1555 when round.
    {"torus", [] { return Meshes::Torus(); }, true, {-0.5f, -0.15f, -0.5f}, {0.5f, 0.15f, 0.5f}, 0.13f, 0.1555f},
    {"plane", [] { return Meshes::Plane(3, 2); }, false, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 0, 0},
};

void PrintTo(const ShapeCase& shape, std::ostream* os) { *os << shape.name; }

// A point inside the solid behind each face: the shapes are convex except the torus, whose faces look
// away from the circle through the middle of its tube.
Vec3 InsidePointBehind(const std::string& name, const Vec3& faceCenter) {
    if (name == "torus") {
        Vec3 flat{faceCenter.x, 0, faceCenter.z};
        return glm::normalize(flat) * 0.35f;
    }
    if (name == "wedge") return {0, -1.0f / 6, 1.0f / 6};
    if (name == "plane") return faceCenter - Vec3{0, 1, 0};
    return {0, 0, 0};
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, IsWellFormedFlatAndWoundOutward) {
    const ShapeCase& shape = GetParam();
    MeshData mesh = shape.build();
    ASSERT_EQ(MeshLibrary::Validate(mesh), "");

    for (const Vec3& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (const Vec2& uv : mesh.uvs) {
        EXPECT_GE(uv.x, -1e-5f);
        EXPECT_LE(uv.x, 1 + 1e-5f);
        EXPECT_GE(uv.y, -1e-5f);
        EXPECT_LE(uv.y, 1 + 1e-5f);
    }
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        Vec3 cross = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        ASSERT_GT(glm::length(cross), 1e-7f) << shape.name << ": degenerate triangle " << i / 3;
        Vec3 wound = glm::normalize(cross);
        // Flat: the three corners carry the face's own normal, and the winding agrees with it.
        for (uint32_t v : {a, b, c}) EXPECT_GT(glm::dot(wound, mesh.normals[v]), 0.999f) << shape.name << " face " << i / 3;
        Vec3 center = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f;
        EXPECT_GT(glm::dot(wound, center - InsidePointBehind(shape.name, center)), 0) << shape.name << " face " << i / 3;
    }
}

TEST_P(ShapeTest, HasTheDocumentedUnitBounds) {
    const ShapeCase& shape = GetParam();
    MeshBounds bounds = Meshes::ComputeBounds(shape.build());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min[axis], shape.boundsMin[axis], 1e-3f) << shape.name << " axis " << axis;
        EXPECT_NEAR(bounds.max[axis], shape.boundsMax[axis], 1e-3f) << shape.name << " axis " << axis;
    }
}

// Solids must be watertight with consistent winding: every edge, matched by position (faces do not share
// vertices), is used once in each direction. Their enclosed volume then comes out positive and right.
TEST_P(ShapeTest, SolidsAreWatertightWithTheRightVolume) {
    const ShapeCase& shape = GetParam();
    if (!shape.closed) GTEST_SKIP() << "open surface";
    MeshData mesh = shape.build();
    auto key = [](const Vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    using Key = decltype(key(Vec3{}));
    std::map<std::pair<Key, Key>, int> directedEdges;
    double volume = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3& a = mesh.positions[mesh.indices[i]];
        const Vec3& b = mesh.positions[mesh.indices[i + 1]];
        const Vec3& c = mesh.positions[mesh.indices[i + 2]];
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
        directedEdges[{key(a), key(b)}]++;
        directedEdges[{key(b), key(c)}]++;
        directedEdges[{key(c), key(a)}]++;
    }
    for (const auto& [edge, count] : directedEdges) {
        EXPECT_EQ(count, 1) << shape.name << ": an edge is used twice in one direction";
        auto reverse = directedEdges.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != directedEdges.end() && reverse->second == 1) << shape.name << ": an open edge";
    }
    EXPECT_GE(volume, shape.volumeMin) << shape.name;
    EXPECT_LE(volume, shape.volumeMax) << shape.name;
}

INSTANTIATE_TEST_SUITE_P(Meshes, ShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& shapeInfo) { return std::string(shapeInfo.param.name); });

TEST(Meshes, TessellationFollowsTheSegmentCounts) {
    // A sphere: two pole fans of triangles, quads (two triangles) on the bands between.
    EXPECT_EQ(Meshes::Sphere(10, 6).TriangleCount(), size_t(10 * 2 + 10 * 4 * 2));
    EXPECT_EQ(Meshes::Cylinder(7).TriangleCount(), size_t(7 * 2 + 7 * 2));
    EXPECT_EQ(Meshes::Plane(4, 3).TriangleCount(), size_t(4 * 3 * 2));
    // Counts below the minimum are raised to it rather than producing a broken mesh.
    EXPECT_EQ(Meshes::Cone(1).TriangleCount(), Meshes::Cone(3).TriangleCount());
}

TEST(Meshes, AppendMovesFacesAndKeepsThemOutwardUnderAMirror) {
    MeshData merged;
    Meshes::Append(merged, Meshes::Box(), TRS({2, 0, 0}, kIdentityQuat, {1, 1, 1}));
    Meshes::Append(merged, Meshes::Wedge(), TRS({-2, 0, 0}, kIdentityQuat, {-1, 3, 1}));  // mirrored, stretched
    ASSERT_EQ(MeshLibrary::Validate(merged), "");
    EXPECT_EQ(merged.TriangleCount(), Meshes::Box().TriangleCount() + Meshes::Wedge().TriangleCount());
    MeshBounds bounds = Meshes::ComputeBounds(merged);
    EXPECT_NEAR(bounds.min.x, -2.5f, 1e-5f);
    EXPECT_NEAR(bounds.max.x, 2.5f, 1e-5f);
    EXPECT_NEAR(bounds.max.y, 1.5f, 1e-5f);
    double volume = 0;
    for (size_t i = 0; i < merged.indices.size(); i += 3) {
        const Vec3& a = merged.positions[merged.indices[i]];
        const Vec3& b = merged.positions[merged.indices[i + 1]];
        const Vec3& c = merged.positions[merged.indices[i + 2]];
        Vec3 wound = glm::normalize(glm::cross(b - a, c - a));
        // The normals still agree with the winding after the mirror and the stretch.
        EXPECT_GT(glm::dot(wound, merged.normals[merged.indices[i]]), 0.999f) << "face " << i / 3;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    EXPECT_NEAR(volume, 1.0 + 0.5 * 3, 1e-4);
}

}  // namespace
}  // namespace engine

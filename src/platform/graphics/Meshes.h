#pragma once
// Procedural mesh data: the low-poly shapes the game is built from. Pure CPU data, so the headless
// simulator builds the same meshes (and their bounds) without a GPU.
//
// Every shape is flat shaded: each face has its own vertices carrying the face normal, which gives the
// faceted look. Triangles wind so that cross(b - a, c - a) points along the outward normal (in our
// left-handed world such a triangle looks clockwise from outside; the renderer culls accordingly).
//
// Unit sizes, all centred on the origin unless noted:
//   Box       1 × 1 × 1
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 1, along y
//   Capsule   diameter 1, height 2 (hemispheres of radius 0.5 on a 1-high cylinder), along y
//   Cone      base diameter 1 at y = -0.5, apex at y = +0.5
//   Plane     1 × 1 in x and z, facing +y (a floor tile)
//   Wedge     a 1 × 1 × 1 box cut diagonally: a ramp rising from the bottom edge at z = -0.5 to the top
//             edge at z = +0.5, so a bike riding along +z climbs it
//   Torus     a ring around y, outer diameter 1, lying in the x-z plane
// UVs: each flat face maps [0, 1] over its extent; wrapped shapes run u around y and v along y.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace engine {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // unit length, one per position
    std::vector<Vec2> uvs;          // one per position
    std::vector<uint32_t> indices;  // triangles, three per face

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    void Clear();
};

struct MeshBounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

namespace Meshes {

MeshData Box();
MeshData Sphere(int segments = 12, int rings = 8);         // segments around y (>= 3), rings pole to pole (>= 2)
MeshData Cylinder(int segments = 12);                      // >= 3
MeshData Capsule(int segments = 12, int capRings = 3);     // capRings: bands per hemisphere (>= 1)
MeshData Cone(int segments = 12);                          // >= 3
MeshData Plane(int subdivisionsX = 1, int subdivisionsZ = 1);  // quads per side (>= 1)
MeshData Wedge();
MeshData Torus(int segments = 16, int sides = 8, float tubeRadius = 0.15f);  // tubeRadius in (0, 0.25]

// Building blocks for the game's own meshes (a road strip, a merged prop). Each adds one flat face with
// the normal of its winding; a quad's corners go round its edge (a, b, c, d) and should be planar.
void AddTriangle(MeshData& mesh, const Vec3& a, const Vec3& b, const Vec3& c,
                 const Vec2& uvA = {0, 0}, const Vec2& uvB = {1, 0}, const Vec2& uvC = {0, 1});
void AddQuad(MeshData& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
             const Vec2& uvA = {0, 0}, const Vec2& uvB = {1, 0}, const Vec2& uvC = {1, 1}, const Vec2& uvD = {0, 1});

// Appends `from` moved by `transform` (positions, normals; a mirroring transform keeps faces outward).
void Append(MeshData& into, const MeshData& from, const Mat4& transform);

MeshBounds ComputeBounds(const MeshData& mesh);  // all zero for an empty mesh

}  // namespace Meshes

}  // namespace engine

#include "scene/art/TrimmedShapes.h"

#include <cmath>
#include <vector>

namespace scene::art::trimmed {

using engine::MeshData;
using engine::Vec3;

namespace {

// The triangles of `shape` whose face points within `above` of any of `towards` (dot product of its unit
// normal and the direction greater than `above`): those when `matching`, else all the others.
MeshData Filtered(const MeshData& shape, const std::vector<Vec3>& towards, float above, bool matching) {
    MeshData out;
    std::vector<int> kept(shape.positions.size(), -1);  // each corner copied once, shared as before
    for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        const uint32_t corner[3] = {shape.indices[i], shape.indices[i + 1], shape.indices[i + 2]};
        const Vec3& a = shape.positions[corner[0]];
        Vec3 n = glm::cross(shape.positions[corner[1]] - a, shape.positions[corner[2]] - a);
        const float length = glm::length(n);
        bool matches = false;
        for (const Vec3& d : towards) matches = matches || (length > 1e-12f && glm::dot(n / length, d) > above);
        if (matches != matching) continue;
        for (uint32_t k : corner) {
            if (kept[k] < 0) {
                kept[k] = int(out.positions.size());
                out.positions.push_back(shape.positions[k]);
                out.normals.push_back(k < shape.normals.size() ? shape.normals[k] : Vec3{0, 1, 0});
                out.uvs.push_back(k < shape.uvs.size() ? shape.uvs[k] : engine::Vec2{0, 0});
            }
            out.indices.push_back(uint32_t(kept[k]));
        }
    }
    return out;
}

// Facing a direction: within a few degrees of it.
constexpr float kFacing = 0.995f;

}  // namespace

MeshData WithoutFaces(const MeshData& shape, const Vec3& direction) {
    return Filtered(shape, {glm::normalize(direction)}, kFacing, false);
}
MeshData OnlyFaces(const MeshData& shape, const Vec3& direction) {
    return Filtered(shape, {glm::normalize(direction)}, kFacing, true);
}

MeshData SeenFrom(const MeshData& shape, const Viewers& viewers) {
    // The cameras fill a convex region (a wedge widening with the distance behind), so a face that is
    // turned away from each of its corners is turned away from all of it.
    std::vector<Vec3> corners;
    for (float behind : {viewers.nearestBehind, viewers.farthestBehind})
        for (float up : {viewers.lowest, viewers.highest})
            for (float side : {-1.0f, 1.0f})
                corners.push_back({side * (viewers.sideways + viewers.sidewaysPerBehind * behind), up, -behind});
    return Filtered(shape, corners, 0, true);
}
MeshData SeenFrom(const MeshData& shape) { return SeenFrom(shape, Viewers{}); }

MeshData Box(uint8_t sides) {
    static const struct {
        Side side;
        Vec3 direction;
    } faces[] = {{kLeft, {-1, 0, 0}}, {kRight, {1, 0, 0}}, {kBottom, {0, -1, 0}},
                 {kTop, {0, 1, 0}},   {kFront, {0, 0, -1}}, {kBack, {0, 0, 1}}};
    MeshData box = engine::Meshes::Box();
    for (const auto& face : faces)
        if (!(sides & face.side)) box = WithoutFaces(box, face.direction);
    return box;
}

MeshData Tube(int segments) {
    return WithoutFaces(WithoutFaces(engine::Meshes::Cylinder(segments), {0, 1, 0}), {0, -1, 0});
}

MeshData Spike(int segments) { return WithoutFaces(engine::Meshes::Cone(segments), {0, -1, 0}); }

}  // namespace scene::art::trimmed

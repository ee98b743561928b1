#pragma once
// Shared checks for the art tests: where a built model's meshes end up in the world.
#include <algorithm>
#include <limits>

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/graphics/SharedMeshes.h"
#include "platform/rendering/MeshRenderer.h"

namespace art_test {

struct Box {
    engine::Vec3 min{std::numeric_limits<float>::max()};
    engine::Vec3 max{-std::numeric_limits<float>::max()};
    bool empty() const { return min.x > max.x; }
    engine::Vec3 size() const { return max - min; }
};

// The world-space box round every active mesh under `root` (inactive looks and parts left out).
inline Box WorldBounds(const engine::SceneObject& root) {
    Box box;
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        engine::MeshBounds b = engine::SharedMeshes().Bounds(r->mesh());
        engine::Mat4 m = r->transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            engine::Vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
            engine::Vec3 w = engine::Vec3(m * engine::Vec4(corner, 1));
            box.min = glm::min(box.min, w);
            box.max = glm::max(box.max, w);
        }
    }
    return box;
}

// What a model draws when every part of it is seen at `pixelsPerUnit` (pixels on screen per world unit at
// its distance): each renderer's mesh in the form the library picks for its size, as the renderer does.
struct SeenForm {
    size_t triangles = 0;
    int parts = 0;  // renderers that draw something
    Box bounds;     // world box of what is drawn
};

inline SeenForm SeenAt(const engine::SceneObject& root, float pixelsPerUnit) {
    SeenForm seen;
    const engine::MeshLibrary& library = engine::SharedMeshes();
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        engine::Mat4 m = r->transform().localToWorldMatrix();
        const float scale = std::max({glm::length(engine::Vec3(m[0])), glm::length(engine::Vec3(m[1])),
                                      glm::length(engine::Vec3(m[2]))});
        const engine::MeshData* form = library.Find(library.FormAt(r->mesh(), library.BoundingRadius(r->mesh()) * scale * pixelsPerUnit));
        if (!form) continue;
        seen.triangles += form->TriangleCount();
        ++seen.parts;
        for (const engine::Vec3& p : form->positions) {
            engine::Vec3 w = engine::Vec3(m * engine::Vec4(p, 1));
            seen.bounds.min = glm::min(seen.bounds.min, w);
            seen.bounds.max = glm::max(seen.bounds.max, w);
        }
    }
    return seen;
}

// Six times the signed volume of a closed mesh: positive when every face winds outwards (the engine's
// convention: cross(b - a, c - a) points out of the solid).
inline float SignedVolume(const engine::MeshData& mesh) {
    float v = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const engine::Vec3& a = mesh.positions[mesh.indices[i]];
        const engine::Vec3& b = mesh.positions[mesh.indices[i + 1]];
        const engine::Vec3& c = mesh.positions[mesh.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c));
    }
    return v / 6.0f;
}

}  // namespace art_test

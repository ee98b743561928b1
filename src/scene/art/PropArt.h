#pragma once
// Scenery beside the road: trees, bushes, rocks, fences, lamp posts and billboards. Each stands on the
// ground at its root, is a few merged meshes built once per variant, and draws no random numbers: a
// variant number picks the look.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

#include "platform/SceneObject.h"

namespace scene::art {

inline constexpr int kTreeVariantCount = 5;   // pine, round, tall poplar, blossom, autumn
inline constexpr int kBushVariantCount = 2;
inline constexpr int kRockVariantCount = 3;
inline constexpr int kBillboardVariantCount = 3;

void BuildTree(engine::SceneObject& root, int variant);
void BuildBush(engine::SceneObject& root, int variant);
void BuildRock(engine::SceneObject& root, int variant);
// A white picket fence along +z from the root, `length` units long.
void BuildFence(engine::SceneObject& root, float length);
// A street lamp whose arm reaches towards -x (stand it on the right of the road) or +x (mirrored).
void BuildLampPost(engine::SceneObject& root, bool armTowardsMinusX);
// A roadside sign on two legs with `text` on its face, facing -z (towards the oncoming gang).
void BuildBillboard(engine::SceneObject& root, int variant, const std::string& text);

// Which parts of the roadside to build. Without the trees, bushes and rocks only the lamps, fences and
// signs stand there, and the ground beside the road is left for the props of the level's own look.
struct RoadsideParts {
    bool nearRow = true;  // trees, bushes and rocks just past the lamps
    bool farRow = true;   // a looser row of trees further out, up to the fog
};
// Dresses both sides of a track from z = 0 to `length` with a varied mix of the props above, kept
// `clearance` units clear of the road's edges. The same seed lays out the same scenery.
void BuildRoadside(engine::SceneObject& root, float length, float roadWidth, uint32_t seed, float clearance = 3.5f,
                   RoadsideParts parts = {});
// Where the roadside's near row begins, in units from the centre line.
inline float RoadsideEdge(float roadWidth, float clearance = 3.5f) { return roadWidth * 0.5f + 3.2f + clearance; }

// The props that go with one look of the world (it wraps round: 0 blossom and flowers, 1 autumn trees,
// pines and stones, 2 poplars, bushes and windmills), one at each of `points` (root space, on the ground). Which
// prop stands where follows from the point's number alone, so the same points dress alike. Returns the
// windmills' sails, for the scene to set turning.
inline constexpr int kLookPropSetCount = 3;
std::vector<engine::Ref<engine::SceneObject>> BuildLookProps(engine::SceneObject& root, int look,
                                                             const std::vector<engine::Vec3>& points);
// A toy duck floating on water at the root's height, facing -z.
void BuildDuck(engine::SceneObject& root);
// A small windmill; its sails hang from the returned "Sails" object, turning about its local z.
engine::SceneObject& BuildWindmill(engine::SceneObject& root);

}  // namespace scene::art

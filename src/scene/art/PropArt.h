#pragma once
// Scenery beside the road: trees, bushes, rocks, fences, lamp posts and billboards. Each stands on the
// ground at its root, is a few merged meshes built once per variant, and draws no random numbers: a
// variant number picks the look.
#include <cstdint>
#include <string>

#include "platform/SceneObject.h"

namespace scene::art {

inline constexpr int kTreeVariantCount = 4;   // pine, round, tall poplar, blossom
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

// Dresses both sides of a track from z = 0 to `length` with a varied mix of the props above, kept
// `clearance` units clear of the road's edges. The same seed lays out the same scenery.
void BuildRoadside(engine::SceneObject& root, float length, float roadWidth, uint32_t seed, float clearance = 3.5f);

}  // namespace scene::art

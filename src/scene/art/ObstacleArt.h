#pragma once
// What stands in the gang's way. Side obstacles are clusters about 2.5 units across, placed left or right
// of the centre; aligned obstacles lie across a stretch of road `width` units wide, centred on their root
// (the template's own offset puts them over a lane); the hammer swings across the road from a gantry.
// All stand on the ground at their root and face -z, towards the oncoming gang.
#include <cstdint>

#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "scene/art/HammerSwing.h"

namespace scene::art {

enum class SideObstacleKind : uint8_t {
    Barrels,  // oil drums, one knocked over
    Crates,   // a stack of wooden crates
    Cones,    // a cluster of traffic cones round a striped sign
    Tyres,    // stacks of old tyres
};
inline constexpr int kSideObstacleKindCount = 4;
void BuildSideObstacle(engine::SceneObject& root, SideObstacleKind kind);

enum class AlignedObstacleKind : uint8_t {
    Barrier,     // a striped road barrier on two legs with flashing lamps
    SpikeStrip,  // a low bar of steel spikes across the road
};
inline constexpr int kAlignedObstacleKindCount = 2;
void BuildAlignedObstacle(engine::SceneObject& root, AlignedObstacleKind kind, float width = 8);

// A gantry over the road with a hammer hanging from it. The root carries the swing's Animator (disabled:
// the hazard enables it) and the HammerSwing; the hammer swings about its pivot's local z, across the road.
struct HammerParts {
    engine::Ref<engine::Transform> pivot;       // swings
    engine::Ref<engine::Transform> smokePoint;  // where the head sweeps past the road
    engine::Ref<engine::Animator> animator;     // disabled
    engine::Ref<HammerSwing> swing;
};
HammerParts BuildHammer(engine::SceneObject& root, float span = 12, float period = 2);

}  // namespace scene::art

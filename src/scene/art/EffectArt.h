#pragma once
// The four pooled effects. Each is a particle system on the root (what the pool plays from the start)
// with helper systems on children that follow it; none plays on awake and none loops, so a pooled copy
// waits silently until it is spawned. Each lasts under 1.5 s.
#include <cstdint>

#include "platform/SceneObject.h"
#include "platform/rendering/ParticleSystem.h"

namespace scene::art {

// In the order of the pool's ids.
enum class EffectKind : uint8_t {
    PickupBurst = 0,  // a ring of golden sparkles and a flash
    ObstacleHit = 1,  // an orange flash, dark debris and a few sparks
    SmokePuff = 2,    // a round white cloud that swells and fades
    RewardBurst = 3,  // confetti and coins shooting up
};
inline constexpr int kEffectKindCount = 4;

engine::ParticleSystem& BuildEffect(engine::SceneObject& root, EffectKind kind);

// A one-shot burst of `count` paper pieces of one colour, shot up (the node's +y) in a cone, spinning as
// they fall; on a child of `parent`.
engine::ParticleSystem& Confetti(engine::SceneObject& parent, const char* name, unsigned color, float count);

}  // namespace scene::art

#pragma once
// The riders: chunky toy boys and girls built as a rig that the procedural rider poses drive, with
// several looks the leader evolves through.
//
//   root                 scale kRiderScale (the home phase grows the leader from 3 to 3.5); Animator,
//   │                    RiderPose; its origin is at the rider's feet, facing +z
//   └── Rig              scale 1 / kRiderScale, so the body below is modelled in world units
//       ├── Look 0       street clothes (shown first)
//       ├── Look 1       riding jacket, gloves, boots, shades
//       └── Look 2       the boss: spiked helmet (boys) or crown helmet (girls), shoulder spikes, chain
//           └── Hips ─ Spine ─ Head / ArmL ─ ForearmL / ArmR ─ ForearmR, Hips ─ LegL ─ ShinL / LegR ─ ShinR
//
// Each look is a whole body with its own bones, so exactly one look is active at a time; the pose moves
// every look, hidden ones too, so a look shown mid-ride is already in the riding pose.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "scene/art/RiderPose.h"

namespace scene::art {

// The riders' template scale: the home phase grows the leader's scale from 3 to 3.5.
inline constexpr float kRiderScale = 3.0f;
// World units, at the template scale: the hips' pivot above the feet, and the underside of the pelvis
// above the feet (a seated rider's root sits this far below the seat top).
inline constexpr float kRiderHipHeight = 0.5f;
inline constexpr float kRiderSeatHeight = 0.43f;
inline constexpr int kRiderLookCount = 3;

enum class HairStyle : uint8_t { Short, Spiky, Mohawk, Ponytail, Buns, Bob };

// Colours and cut of one avatar. Looks 1 and 2 add the jacket, boots and headgear in these colours.
struct RiderLook {
    std::string name;
    bool isGirl = false;
    bool isEnemy = false;   // the rival gang: bandana over the mouth, dark clothes
    HairStyle hair = HairStyle::Short;
    engine::Color skin{1, 0.8f, 0.64f, 1};
    engine::Color hairColor{0.35f, 0.22f, 0.15f, 1};
    engine::Color shirt{1, 1, 1, 1};
    engine::Color pants{0.25f, 0.4f, 0.75f, 1};
    engine::Color shoes{0.95f, 0.95f, 0.95f, 1};
    engine::Color jacket{0.2f, 0.2f, 0.25f, 1};
    engine::Color accent{1, 0.8f, 0.2f, 1};   // stripes, spikes, buckles
    engine::Color helmet{0.9f, 0.2f, 0.2f, 1};
};

// Ready-made avatars: the player's shop characters and the rival gang's riders.
inline constexpr int kPlayerAvatarCount = 4;
inline constexpr int kEnemyAvatarCount = 3;
RiderLook PlayerAvatar(int index);  // wraps round
RiderLook EnemyAvatar(int index);   // wraps round

struct RiderRig {
    engine::Ref<engine::SceneObject> root;
    std::vector<engine::Ref<engine::SceneObject>> looks;  // the evolution looks, look 0 active
    engine::Ref<engine::Animator> animator;                // on the root, with the first controller of its kind
    engine::Ref<RiderPose> pose;                   // on the root
    bool isGirl = false;
};

// `lookCount` (1 to kRiderLookCount) limits the looks built: riders that never evolve (followers, the
// rival gang) need only the first, which saves two thirds of their objects.
RiderRig BuildRider(engine::SceneObject& root, const RiderLook& look, int lookCount = kRiderLookCount);

// Shows look `step` (clamped to the looks there are) and hides the others.
void ApplyEvolution(const RiderRig& rig, int step);

// The rider animation sets: controllers with the states Idle, Run, Ride, Sit, Hit, Dance, Lose, the
// triggers "idle", "hit", "dance", "lose", "sit", "ride", the bool "run" and the float "HitSpeed", and a
// clip named "Hit". The sets of one kind differ in their clip lengths (a livelier punch, a slower dance),
// so a gang does not move in lockstep. Built once and shared.
const std::vector<engine::SharedAnimatorController>& RiderControllers(bool girl);

}  // namespace scene::art

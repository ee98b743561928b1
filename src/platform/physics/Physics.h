#pragma once
// The physics step and its settings. Contacts, not a simulation: bodies integrate their velocity, solid
// colliders push dynamic bodies out, and pairs that begin to touch are reported (see Collider.h for which
// pairs and to whom).
//
// One step (run once per fixed step of 0.02 s, after FixedUpdate):
//   1. bodies move: kinematic ones to their MovePosition targets, dynamic ones by velocity and gravity;
//   2. colliders are swept along z (the track's direction) and pairs are tested;
//   3. dynamic bodies are pushed out of the solid colliders they overlap;
//   4. pairs that began to touch are reported, in the order in which their colliders were created.
// A pair stays "touching" while its surfaces are less than kContactOffset apart, so a body resting against
// a wall is reported once, not every time the push-out parts them by a hair.
#include "platform/Math.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr float kContactOffset = 0.01f;  // world units

    static Vec3 gravity();                 // m/s², default (0, -9.81, 0)
    static void SetGravity(const Vec3& g);

    // Do the two shapes touch as they stand now? Ignores enabled flags, bodies and the pairing rules.
    static bool Overlap(const Collider& a, const Collider& b);

    // One physics step of `dt` seconds; the engine's physics hook calls it (see InstallPhysics).
    static void Step(float dt);
};

// Hooks the physics step into the engine's frame (step 3). Programs and tests call it once after start-up
// or after Engine::Reset (which keeps hooks, so calling again is harmless).
void InstallPhysics();

}  // namespace engine

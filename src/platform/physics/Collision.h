#pragma once
// What OnCollisionEnter receives: the other side of a collision that began in this physics step, seen from
// the receiving collider. Valid only during the call: keep a Ref, never the pointers.
#include "platform/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct Collision {
    Collider* collider = nullptr;      // the other collider (never null)
    Rigidbody* rigidbody = nullptr;    // the other collider's body, or null for a body-less wall
    Collider* thisCollider = nullptr;  // the receiving collider
    Vec3 point{0, 0, 0};               // world point where they met
    Vec3 normal{0, 1, 0};              // unit, from the other collider towards the receiving one
    float separation = 0;              // distance between the surfaces when found (negative: overlap depth)
    Vec3 relativeVelocity{0, 0, 0};    // m/s: the receiving side's velocity minus the other's, in that step

    SceneObject& sceneObject() const;  // the other collider's object
    Transform& transform() const;      // the other collider's transform
};

}  // namespace engine

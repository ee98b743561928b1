/*
 * Keeps a body's motion state and applies it once per physics step. MovePosition, MoveRotation and
 * AddForce only store requests; Integrate turns them into a transform change, clears them and
 * records the speed really reached. Push then corrects position and velocity for overlaps found
 * later in the same step.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "platform/Transform.h"

namespace engine {

Rigidbody::Rigidbody() { PhysicsWorld::Get().Add(*this); }
// Nothing is unregistered here: the world holds a handle and drops it once it is dead.
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic && !kinematic_) {
        velocity_ = angularVelocity_ = Vec3(0);
        force_ = acceleration_ = impulse_ = velocityChange_ = Vec3(0);
    }
    kinematic_ = kinematic;
}

Vec3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::SetPosition(const Vec3& p) { transform().SetPosition(p); }
Quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetRotation(const Quat& q) { transform().SetRotation(q); }

void Rigidbody::MovePosition(const Vec3& p) {
    moveTarget_ = p;
    hasMove_ = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
    rotationTarget_ = q;
    hasRotation_ = true;
}

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    if (kinematic_) return;
    // The four sums stay apart because mass and step length scale each of them differently in
    // Integrate.
    switch (mode) {
        case ForceMode::Force: force_ += f; break;
        case ForceMode::Acceleration: acceleration_ += f; break;
        case ForceMode::Impulse: impulse_ += f; break;
        case ForceMode::VelocityChange: velocityChange_ += f; break;
    }
}

Vec3 Rigidbody::FrozenMask() const {
    return Vec3(HasFlag(constraints, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                HasFlag(constraints, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                HasFlag(constraints, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
}

void Rigidbody::Integrate(float dt, const Vec3& gravity) {
    Transform& t = transform();
    Vec3 before = t.position();
    Vec3 after = before;
    if (kinematic_) {
        if (hasMove_) after = moveTarget_;
        if (hasRotation_) t.SetRotation(rotationTarget_);
    } else {
        float m = std::max(mass, 1e-6f);
        // With mass 2 and dt 0.02, a force of 10 adds 0.1 m/s, while an impulse of 10 adds 5 m/s.
        Vec3 v = velocity_ + force_ / m * dt + acceleration_ * dt + impulse_ / m + velocityChange_;
        if (useGravity) v += gravity * dt;
        // Dividing keeps the factor above zero however large the drag, so damping cannot reverse
        // the motion: drag 50 at dt 0.02 halves the speed.
        if (drag > 0) v *= 1.0f / (1.0f + drag * dt);
        Vec3 mask = FrozenMask();
        v *= mask;
        velocity_ = v;
        after = hasMove_ ? moveTarget_ : before + v * dt;

        Vec3 w = angularVelocity_;
        if (angularDrag > 0) w *= 1.0f / (1.0f + angularDrag * dt);
        if (HasFlag(constraints, RigidbodyConstraints::FreezeRotationX)) w.x = 0;
        if (HasFlag(constraints, RigidbodyConstraints::FreezeRotationY)) w.y = 0;
        if (HasFlag(constraints, RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
        angularVelocity_ = w;
        if (hasRotation_) {
            t.SetRotation(rotationTarget_);
        } else if (float speed = glm::length(w); speed > 1e-6f) {
            // Multiplying from the left turns the body about world axes; the speed check above
            // avoids dividing by zero.
            t.SetRotation(AngleAxis(speed * dt, w / speed) * t.rotation());
        }
    }
    force_ = acceleration_ = impulse_ = velocityChange_ = Vec3(0);
    hasMove_ = hasRotation_ = false;
    if (after != before) t.SetPosition(after);
    // Taken from the positions, so a MovePosition counts as well: 0.1 units in 0.02 s gives 5 per
    // second.
    stepVelocity_ = dt > 0 ? (after - before) / dt : Vec3(0);
}

void Rigidbody::Push(const Vec3& offset, const Vec3& normal) {
    Vec3 move = offset * FrozenMask();
    if (move != Vec3(0)) transform().SetPosition(transform().position() + move);
    float into = glm::dot(velocity_, normal);
    // Only the part heading into the surface is removed: (3, -4, 0) against normal (0, 1, 0)
    // becomes (3, 0, 0), so sliding goes on.
    if (into < 0) velocity_ -= normal * into;
}

}  // namespace engine

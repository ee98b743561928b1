#pragma once
// A body: what makes its object's colliders (and those of its children without a body of their own) take
// part in contacts. A dynamic body integrates its velocity (and gravity) each physics step and is pushed
// out of the solid colliders it runs into; a kinematic body moves only where it is told (MovePosition) and
// pushes dynamic bodies aside. Position and rotation are the object's world transform: moving the transform
// moves the body. A body has no on/off switch of its own (SetEnabled does not stop it): it acts while its
// object is active.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

enum class ForceMode {
    Force,           // newtons: velocity += force / mass × step length
    Acceleration,    // m/s²: velocity += value × step length
    Impulse,         // N·s: velocity += impulse / mass
    VelocityChange,  // m/s: velocity += value
};

// Bit flags; frozen axes of a dynamic body are never changed by its velocity, gravity or push-outs.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) { return (set & flag) == flag; }

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1;           // kg; values below 1e-6 count as 1e-6
    float drag = 0;           // linear damping per second (0 = none)
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;   // dynamic bodies only (see Physics::gravity)
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // Velocity in m/s. A kinematic body keeps the value but does not move by it.
    Vec3 velocity() const { return velocity_; }
    void SetVelocity(const Vec3& v) { velocity_ = v; }
    // Degrees per second about the world axes (dynamic bodies turn by it; frozen axes stay still).
    Vec3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vec3& w) { angularVelocity_ = w; }

    bool isKinematic() const { return kinematic_; }
    // Switching to kinematic clears the velocities and pending forces, so that a body made dynamic again
    // later does not set off with a stale speed.
    void SetKinematic(bool kinematic);

    Vec3 position() const;                  // world position of the object
    void SetPosition(const Vec3& p);        // teleports now
    Quat rotation() const;                  // world rotation of the object
    void SetRotation(const Quat& q);        // turns now

    // Moves to the world position / rotation during the next physics step, before contacts are found (so a
    // move respects contacts). The last call before the step wins. For a dynamic body the move stands in for
    // that step's motion from velocity.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    // Applied during the next physics step; ignored by kinematic bodies.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

private:
    friend class PhysicsWorld;
    void Integrate(float dt, const Vec3& gravity);
    void Push(const Vec3& offset, const Vec3& normal);  // push-out: move, then lose the speed into the wall
    Vec3 FrozenMask() const;                            // 0 on frozen position axes, 1 elsewhere

    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 force_{0, 0, 0}, acceleration_{0, 0, 0}, impulse_{0, 0, 0}, velocityChange_{0, 0, 0};
    Vec3 moveTarget_{0, 0, 0};
    Quat rotationTarget_{1, 0, 0, 0};
    Vec3 stepVelocity_{0, 0, 0};  // how fast it really moved in the last step (for contact reports)
    bool kinematic_ = false;
    bool hasMove_ = false;
    bool hasRotation_ = false;
};

}  // namespace engine

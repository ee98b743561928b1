#pragma once
// A physics test world: a fresh engine with the physics step installed, frames of exactly one fixed step,
// and a listener component that writes every contact it hears into a shared log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../Harness.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

inline std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Logs "label<other" for a trigger contact and "label#other" for a collision (other = the other collider's
// object name); runs the optional reactions afterwards.
class Listener : public Component {
public:
    std::string label = "?";
    std::function<void(Collider&)> onTrigger;
    std::function<void(Collision&)> onCollision;
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override {
        Heard().push_back(label + "<" + other.name());
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter(Collision& collision) override {
        Heard().push_back(label + "#" + collision.collider->name());
        collisions.push_back(collision);
        if (onCollision) onCollision(collision);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = Time::kFixedStep;

    void SetUp() override {
        InstallPhysics();
        Physics::SetGravity(Vec3(0, -9.81f, 0));
        Heard().clear();
    }
    void TearDown() override { Heard().clear(); }

    // Frames of exactly one fixed step each.
    void Steps(int n = 1) { world.Step(n, kStep); }

    SceneObject& Make(const std::string& name, const Vec3& position = Vec3(0), Transform* parent = nullptr) {
        SceneObject& o = world.Create(name, parent);
        o.transform().SetPosition(position);
        return o;
    }
    // A kinematic body without gravity: it stays where the test puts it.
    Rigidbody& Body(SceneObject& o, bool kinematic = true) {
        Rigidbody& rb = o.AddComponent<Rigidbody>();
        rb.useGravity = false;
        rb.SetKinematic(kinematic);
        return rb;
    }
    BoxCollider& Box(SceneObject& o, const Vec3& size = Vec3(1), bool trigger = false) {
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    Listener& Listen(SceneObject& o, const std::string& label) {
        Listener& l = o.AddComponent<Listener>();
        l.label = label;
        return l;
    }
    // Takes what was heard since the last call.
    std::vector<std::string> TakeHeard() {
        std::vector<std::string> out;
        out.swap(Heard());
        return out;
    }

    testing_support::TestWorld world;
};

using Lines = std::vector<std::string>;

}  // namespace physics_test

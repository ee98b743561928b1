#pragma once
// Engine-internal: the colliders and bodies known to physics, and the step. Game code uses Physics.h.
#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/WorldShape.h"

namespace engine {

class Collider;
class Rigidbody;
class Component;
class SceneObject;

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Add(Collider& collider);
    void Add(Rigidbody& body);
    void Step(float dt);

    Vec3 gravity{0, -9.81f, 0};

private:
    // A collider taking part in this step.
    struct Entry {
        Ref<Collider> ref;
        Collider* collider;
        Rigidbody* body;
        uint64_t key;        // handle index and generation: never reused, even across engine resets
        uint64_t order;      // creation order
        WorldShape shape;
        Bounds bounds;
    };
    struct Pair {
        uint32_t first, second;  // entries; first was created earlier
        bool trigger;
        bool began;
        ContactResult contact;   // normal from second towards first
        Vec3 relativeVelocity;   // first's step velocity minus second's
    };
    struct PairKey {
        uint64_t low, high;
        bool operator<(const PairKey& o) const { return low != o.low ? low < o.low : high < o.high; }
        bool operator==(const PairKey& o) const { return low == o.low && high == o.high; }
    };

    struct BodyOf {
        const SceneObject* object;
        Rigidbody* body;
        uint64_t order;
    };

    PhysicsWorld() = default;
    void Gather();
    void SortAlongZ();
    Rigidbody* FindBody(const Collider& collider) const;
    void FindPairs();
    void PushOut();
    void Report();
    bool WasTouching(const PairKey& key) const;
    PairKey KeyOf(const Pair& pair) const;
    void Rebuild(Entry& entry);
    bool Live(const Entry& entry) const;
    void Deliver(const Pair& pair, bool toFirst);

    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<Rigidbody>> bodies_;
    // Scratch kept between steps so that a steady world allocates nothing per step.
    std::vector<Entry> entries_;
    std::vector<Vec3> points_;
    std::vector<uint32_t> order_;
    std::vector<float> minZ_;
    std::vector<uint64_t> orderKeys_;  // the entries order_ was sorted for (to tell a changed set)
    std::vector<BodyOf> bodyOf_;       // by object, for finding a collider's body without type look-ups
    std::vector<Pair> pairs_;
    std::vector<PairKey> touching_, next_;
    std::vector<Ref<Component>> receivers_;
};

// True when the object or one of its ancestors has been destroyed this frame.
bool IsGoing(const SceneObject& object);

}  // namespace engine

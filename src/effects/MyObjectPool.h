#pragma once
// Short-lived effect objects (particle bursts and puffs) without creating or destroying anything during
// play: every template is cloned `size` times at load, parked inactive under the pool's object, and each
// spawn reuses the clone used longest ago, in strict rotation, even if it is still visible.
//
// Pool ids used by the game: 0 pickup burst, 1 obstacle hit, 2 smoke puff, 3 reward burst.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "effects/IObjectPoolObjects.h"
#include "platform/Engine.h"

// One configured pool.
struct Pool {
    int indexTag = 0;        // the id callers use; unique within MyObjectPool::pools
    engine::Prefab prefap{}; // the object to clone
    int size = 0;            // clones made at build time, and the rotation length
};

namespace engine {
class ParticleSystem;
}

// One pooled clone, with the particle systems of its subtree found once at build time (looking them up on
// every spawn would allocate).
struct PooledObject {
    engine::Ref<engine::SceneObject> object;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
};

// A first-in-first-out queue of pooled objects in which taking the front and putting it at the back (the only
// move a spawn makes) is one index step, so spawning never allocates.
class PoolQueue {
public:
    void Enqueue(PooledObject object) { items_.push_back(std::move(object)); }  // build time
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const PooledObject& Front() const { return items_[front_]; }
    void FrontToBack() { front_ = (front_ + 1) % items_.size(); }  // not on an empty queue
    // The i-th object from the front.
    const PooledObject& operator[](size_t i) const { return items_[(front_ + i) % items_.size()]; }

private:
    std::vector<PooledObject> items_;
    size_t front_ = 0;
};

class MyObjectPool : public engine::Component {
public:
    static inline engine::Ref<MyObjectPool> instance;

    bool makeBoolsAuto = true;  // build the pools in the awake step
    std::vector<Pool> pools;    // scene-set, in build order
    // One first-in-first-out rotation per pool id. The pool owns every clone for the life of the scene.
    std::unordered_map<int, PoolQueue> poolDictionary;
    bool creatingObjectsDone = false;  // every pool built

    // Registers; a second pool destroys its own scene object. Builds when makeBoolsAuto.
    void Awake() override;
    void MakePoolsCall();  // the build, for scenes that set makeBoolsAuto to false
    // Parks every clone again (inactive, under the pool) keeping the rotation order.
    void ResetPool();

    // Every spawn takes the front clone of pool `id`, activates it, applies its own steps and puts it at the
    // back. An id without a pool (or an empty pool) logs an error and spawns nothing.
    void SpawnParticleFromPool(int id, engine::Vec3 position);  // and restarts its particles
    void SpawnParticleFromPool(int id, engine::Vec3 position, engine::Vec3 scale);  // scale: local
    void SpawnFromPool(int id, engine::Vec3 position);
    void SpawnFromPool(int id, engine::Vec3 position, engine::Quat rotation);
    void SpawnFromPool(int id, engine::Vec3 position, engine::Transform& parent);  // keeps the world position
    engine::SceneObject* SpawnFromPoolAndReturn(int id, engine::Vec3 position);
    engine::SceneObject* SpawnFromPoolAndReturn(int id, engine::Vec3 position, engine::Quat rotation);
    // The resettable spawns call the clone's IObjectPoolObjects (a configuration error when it has none).
    void SpawnResetableFromPool(int id, engine::Vec3 position);
    void SpawnResetableFromPool(int id, engine::Vec3 position, engine::Quat rotation);
    void SpawnResetableFromPool(int id, engine::Vec3 position, engine::Quat rotation, engine::Vec3 target);
    void SpawnResetableFromPool(int id, engine::Vec3 position, engine::Vec3 target);
    engine::SceneObject* ReturnFromPool(int id);  // activated where it last was

private:
    void MakePools();
    // The front clone of pool `id`, now active and already moved to the back; nullptr (logged) when the
    // id has no usable pool.
    const PooledObject* Rotate(int id);
    IObjectPoolObjects* Resettable(engine::SceneObject& object, int id);
};

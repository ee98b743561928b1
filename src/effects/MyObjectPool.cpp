/*
 * Builds one queue of inactive clones per configured pool and serves every spawn from those
 * queues. The spawn methods all go through Rotate, which picks the front clone, moves the queue on
 * and activates the clone; each method then adds its own position, rotation, scale, parent,
 * particle restart or reset. There is no call to hand a clone back: it comes round again when the
 * rotation reaches it. The pools must be built before the first spawn, either in Awake or through
 * MakePoolsCall.
 */
#include "effects/MyObjectPool.h"

#include <string>

#include "platform/Log.h"
#include "platform/rendering/ParticleSystem.h"

void MyObjectPool::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        engine::Destroy(sceneObject());
        // Leaving here keeps a duplicate from cloning a second set of objects.
        return;
    }
    if (makeBoolsAuto) MakePools();
}

void MyObjectPool::MakePoolsCall() { MakePools(); }

void MyObjectPool::MakePools() {
    poolDictionary.clear();
    creatingObjectsDone = false;
    engine::Transform& parkingPlace = transform();
    for (const Pool& pool : pools) {
        // Checked before any cloning, so a repeated id leaves no clones without a queue.
        if (poolDictionary.count(pool.indexTag) != 0) {
            // The pools built so far stay usable; the list is wrong from here on.
            engine::Log::Error("MyObjectPool: a second pool with id " + std::to_string(pool.indexTag) +
                               "; building stopped");
            // creatingObjectsDone stays false, which tells a stopped build from a complete one.
            return;
        }
        PoolQueue queue;
        for (int i = 0; i < pool.size; ++i) {
            engine::SceneObject* clone = engine::Instantiate(pool.prefap);
            // A failed clone ends this pool early. The queue is still stored with the clones made
            // so far; if there are none, Rotate reports the id as having no pooled objects.
            if (!clone) break;
            clone->SetActive(false);
            clone->transform().SetParent(&parkingPlace);
            PooledObject pooled{clone, {}};
            for (engine::ParticleSystem* particles : clone->GetComponentsInChildren<engine::ParticleSystem>(true)) {
                particles->ReserveParticles();  // the effect's first showing does not allocate
                pooled.particles.emplace_back(particles);
            }
            queue.Enqueue(std::move(pooled));
        }
        poolDictionary.emplace(pool.indexTag, std::move(queue));
    }
    creatingObjectsDone = true;
}

// Brings back clones that a spawn moved under another parent, and passes over destroyed ones.
// Indexing a queue does not move its front, so the next spawn takes the same clone it would have
// taken without the reset.
void MyObjectPool::ResetPool() {
    engine::Transform& parkingPlace = transform();
    for (auto& [id, queue] : poolDictionary) {
        for (size_t i = 0; i < queue.size(); ++i) {
            engine::SceneObject* object = queue[i].object.get();
            if (!object) continue;
            object->SetActive(false);
            object->transform().SetParent(&parkingPlace);
        }
    }
}

// The pointer returned leads into the queue's own storage, so use it at once and do not keep it
// across a rebuild, which clears the queues.
const PooledObject* MyObjectPool::Rotate(int id) {
    auto found = poolDictionary.find(id);
    if (found == poolDictionary.end() || found->second.empty()) {
        engine::Log::Error("MyObjectPool: no pooled objects with id " + std::to_string(id));
        return nullptr;
    }
    PoolQueue& queue = found->second;
    // This reference survives FrontToBack because only the index moves, not the element: in a
    // queue of 3 with the front at 2, the next front is (2 + 1) % 3 = 0.
    const PooledObject& pooled = queue.Front();
    queue.FrontToBack();
    engine::SceneObject* object = pooled.object.get();
    if (!object) {
        // Pooled objects belong to the pool; one destroyed by someone else leaves a hole in the rotation.
        engine::Log::Error("MyObjectPool: a pooled object of id " + std::to_string(id) + " was destroyed");
        // The queue has already moved on, so a hole costs one spawn per round and the next call
        // tries the following clone.
        return nullptr;
    }
    // Must happen before PlayFromStart, which skips particle systems that are not active in the
    // hierarchy.
    object->SetActive(true);
    return &pooled;
}

// Looks only at the object's own components, not at its children, and returns the first one that
// implements the interface. The search runs on every resettable spawn.
IObjectPoolObjects* MyObjectPool::Resettable(engine::SceneObject& object, int id) {
    for (const auto& component : object.components())
        if (auto* resettable = dynamic_cast<IObjectPoolObjects*>(component.get())) return resettable;
    engine::Log::Error("MyObjectPool: the objects of pool " + std::to_string(id) + " cannot be reset");
    return nullptr;
}

namespace {

// Every particle system of the clone that is switched on starts over, as if freshly spawned.
void PlayFromStart(const PooledObject& pooled) {
    for (const engine::Ref<engine::ParticleSystem>& ref : pooled.particles)
        if (engine::ParticleSystem* particles = ref.get(); particles && particles->sceneObject().activeInHierarchy())
            particles->Restart(false);
}

// Passes on the null of a failed rotation, so callers need only one check.
engine::SceneObject* Spawned(const PooledObject* pooled) { return pooled ? pooled->object.get() : nullptr; }

}  // namespace

void MyObjectPool::SpawnParticleFromPool(int id, engine::Vec3 position) {
    const PooledObject* pooled = Rotate(id);
    if (!pooled) return;
    pooled->object->transform().SetPosition(position);
    PlayFromStart(*pooled);
}

void MyObjectPool::SpawnParticleFromPool(int id, engine::Vec3 position, engine::Vec3 scale) {
    const PooledObject* pooled = Rotate(id);
    if (!pooled) return;
    pooled->object->transform().SetPosition(position);
    PlayFromStart(*pooled);
    // The scale stays on the clone: a later spawn of it without a scale shows it at this size.
    pooled->object->transform().SetLocalScale(scale);
}

void MyObjectPool::SpawnFromPool(int id, engine::Vec3 position) { SpawnFromPoolAndReturn(id, position); }

void MyObjectPool::SpawnFromPool(int id, engine::Vec3 position, engine::Quat rotation) {
    SpawnFromPoolAndReturn(id, position, rotation);
}

// The clone stays under this parent while it goes on through the rotation, until ResetPool parks
// it or another spawn with a parent moves it.
void MyObjectPool::SpawnFromPool(int id, engine::Vec3 position, engine::Transform& parent) {
    engine::SceneObject* object = Spawned(Rotate(id));
    if (!object) return;
    object->transform().SetPosition(position);
    object->transform().SetParent(&parent, true);
}

engine::SceneObject* MyObjectPool::SpawnFromPoolAndReturn(int id, engine::Vec3 position) {
    engine::SceneObject* object = Spawned(Rotate(id));
    if (object) object->transform().SetPosition(position);
    return object;
}

engine::SceneObject* MyObjectPool::SpawnFromPoolAndReturn(int id, engine::Vec3 position, engine::Quat rotation) {
    engine::SceneObject* object = Spawned(Rotate(id));
    if (!object) return nullptr;
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    return object;
}

// The reset runs after the clone is placed, so it can read the new position. When the clone has
// nothing to reset, the error is logged but the clone stays active at that position.
void MyObjectPool::SpawnResetableFromPool(int id, engine::Vec3 position) {
    engine::SceneObject* object = Spawned(Rotate(id));
    if (!object) return;
    object->transform().SetPosition(position);
    if (IObjectPoolObjects* resettable = Resettable(*object, id)) resettable->ResetBeforeRespawn();
}

void MyObjectPool::SpawnResetableFromPool(int id, engine::Vec3 position, engine::Quat rotation) {
    engine::SceneObject* object = Spawned(Rotate(id));
    if (!object) return;
    object->transform().SetPosition(position);
    if (IObjectPoolObjects* resettable = Resettable(*object, id)) resettable->ResetBeforeRespawn();
    // Set after the reset, so this rotation wins over one the reset may set.
    object->transform().SetRotation(rotation);
}

void MyObjectPool::SpawnResetableFromPool(int id, engine::Vec3 position, engine::Quat rotation, engine::Vec3 target) {
    engine::SceneObject* object = Spawned(Rotate(id));
    if (!object) return;
    object->transform().SetPosition(position);
    if (IObjectPoolObjects* resettable = Resettable(*object, id)) resettable->ResetBeforeRespawn(target);
    object->transform().SetRotation(rotation);
}

// Sets no rotation: the clone keeps its last one unless its reset changes it.
void MyObjectPool::SpawnResetableFromPool(int id, engine::Vec3 position, engine::Vec3 target) {
    engine::SceneObject* object = Spawned(Rotate(id));
    if (!object) return;
    object->transform().SetPosition(position);
    if (IObjectPoolObjects* resettable = Resettable(*object, id)) resettable->ResetBeforeRespawn(target);
}

// For callers that place the clone themselves; it still counts as a spawn and uses up a turn in
// the rotation.
engine::SceneObject* MyObjectPool::ReturnFromPool(int id) { return Spawned(Rotate(id)); }

/*
 * Runs the contact step: bodies integrate, live colliders become world shapes in entries_, a sweep
 * along z finds the touching pairs, solid pairs are pushed apart and new contacts are delivered to
 * components. The stages depend on this order, because order_ and pairs_ hold indexes into
 * entries_, which is refilled only by the next gathering. touching_ carries the sorted contact
 * keys from one step to the next, which is how a contact that begins is told from one that lasts.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <functional>

#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// The index fills the high half and the generation the low half: index 2 with generation 5 gives
// 0x200000005, so a reused slot gets a different key.
uint64_t KeyOfHandle(HandleTable::Handle h) { return (uint64_t(h.index) << 32) | h.generation; }

template <typename T>
void DropEmpty(std::vector<Ref<T>>& refs) {
    refs.erase(std::remove_if(refs.begin(), refs.end(), [](const Ref<T>& r) { return !r; }), refs.end());
}

bool Takes(const Rigidbody& body) {
    return body.sceneObject().activeInHierarchy() && !body.IsDestroyPending() && !IsGoing(body.sceneObject());
}

}  // namespace

bool IsGoing(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->sceneObject().IsDestroyPending()) return true;
    return false;
}

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

// Steps drop dead handles; dropping them before the list would grow also bounds it when no step runs.
void PhysicsWorld::Add(Collider& collider) {
    if (colliders_.size() == colliders_.capacity()) DropEmpty(colliders_);
    colliders_.emplace_back(&collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (bodies_.size() == bodies_.capacity()) DropEmpty(bodies_);
    bodies_.emplace_back(&body);
}

void PhysicsWorld::Step(float dt) {
    DropEmpty(bodies_);
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* body = bodies_[i].get();
        if (body && Takes(*body)) body->Integrate(dt, gravity);
    }
    Gather();
    FindPairs();
    PushOut();
    Report();
}

void PhysicsWorld::Gather() {
    bodyOf_.clear();
    for (const Ref<Rigidbody>& ref : bodies_)
        if (Rigidbody* body = ref.get()) bodyOf_.push_back({&body->sceneObject(), body, body->creationIndex()});
    // Sorting by object and then by age lets a binary search land on an object's oldest body.
    // std::less is used because plain < promises no consistent order for unrelated pointers.
    std::sort(bodyOf_.begin(), bodyOf_.end(), [](const BodyOf& a, const BodyOf& b) {
        return a.object != b.object ? std::less<const SceneObject*>()(a.object, b.object) : a.order < b.order;
    });
    DropEmpty(colliders_);
    entries_.clear();
    points_.clear();
    for (const Ref<Collider>& ref : colliders_) {
        Collider* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || c->IsDestroyPending() || IsGoing(c->sceneObject())) continue;
        // BuildShape may append to points_ and reallocate it. That does no harm, since chains
        // store indexes and not pointers.
        Entry e{ref, c, FindBody(*c), KeyOfHandle(c->handle()), c->creationIndex(), c->BuildShape(points_), {}};
        if (e.shape.kind == WorldShape::Kind::None) continue;
        e.bounds = ShapeBounds(e.shape, points_.data());
        // The margin keeps a pair that touched last step and has since parted by a hair in the
        // sweep, so that FindPairs can still count it as touching.
        e.bounds.Expand(Physics::kContactOffset);
        entries_.push_back(e);
    }
}

// Same answer as Collider::attachedRigidbody (the first body on the nearest object that has one).
Rigidbody* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        const SceneObject* o = &t->sceneObject();
        auto it = std::lower_bound(bodyOf_.begin(), bodyOf_.end(), o, [](const BodyOf& b, const SceneObject* x) {
            return std::less<const SceneObject*>()(b.object, x);
        });
        // lower_bound gives the first match or the place where one would be, so the object must be
        // compared before the body is used.
        if (it != bodyOf_.end() && it->object == o) return it->body;
    }
    return nullptr;
}

// Things move little between two steps: when the same colliders take part as last time, last step's order
// is nearly right and an insertion sort finishes it in about one pass.
void PhysicsWorld::SortAlongZ() {
    size_t n = entries_.size();
    minZ_.resize(n);
    for (size_t i = 0; i < n; ++i) minZ_[i] = entries_[i].bounds.min().z;
    bool sameSet = orderKeys_.size() == n && order_.size() == n;
    // order_ holds entry indexes, so it can be reused only if every slot still holds the same
    // collider; an equal count alone would not show a replaced one.
    for (size_t i = 0; sameSet && i < n; ++i) sameSet = orderKeys_[i] == entries_[i].key;
    auto before = [this](uint32_t a, uint32_t b) {
        // Equal z falls back to creation order, so both sorting paths give the same result.
        return minZ_[a] != minZ_[b] ? minZ_[a] < minZ_[b] : entries_[a].order < entries_[b].order;
    };
    if (!sameSet) {
        order_.resize(n);
        orderKeys_.resize(n);
        for (uint32_t i = 0; i < n; ++i) {
            order_[i] = i;
            orderKeys_[i] = entries_[i].key;
        }
        std::sort(order_.begin(), order_.end(), before);
        return;
    }
    for (size_t i = 1; i < n; ++i) {
        uint32_t v = order_[i];
        size_t j = i;
        // If the old order now reads 0, 5, 3 in minZ_, the 3 moves left past the 5 and stops at
        // the 0.
        for (; j > 0 && before(v, order_[j - 1]); --j) order_[j] = order_[j - 1];
        order_[j] = v;
    }
}

bool PhysicsWorld::WasTouching(const PairKey& key) const {
    return std::binary_search(touching_.begin(), touching_.end(), key);
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Pair& pair) const {
    uint64_t a = entries_[pair.first].key, b = entries_[pair.second].key;
    // The smaller key goes first, so a pair has one key whichever way round it is listed.
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

void PhysicsWorld::FindPairs() {
    // Sweep and prune along z: the track runs along z, so most colliders are far apart on it.
    SortAlongZ();
    pairs_.clear();
    for (size_t ii = 0; ii < order_.size(); ++ii) {
        const Entry& a = entries_[order_[ii]];
        float maxZ = a.bounds.max().z;
        for (size_t jj = ii + 1; jj < order_.size(); ++jj) {
            // Entries are sorted by their low z: if a ends at 4 and this one starts at 4.5, all
            // later ones start at 4.5 or beyond.
            if (minZ_[order_[jj]] > maxZ) break;
            const Entry& b = entries_[order_[jj]];
            if (!a.body && !b.body) continue;  // two fixed colliders never meet
            if (a.body == b.body) continue;    // the parts of one body do not touch each other
            // Only x and y are checked below, as the sweep has already shown overlap on z. Centres
            // 3 apart with extents 1 and 1.5 leave a gap of 0.5, so that pair is skipped.
            Vec3 gap = glm::abs(a.bounds.center - b.bounds.center) - a.bounds.extents - b.bounds.extents;
            if (gap.x > 0 || gap.y > 0) continue;
            bool aFirst = a.order < b.order;
            uint32_t first = aFirst ? order_[ii] : order_[jj], second = aFirst ? order_[jj] : order_[ii];
            const Entry& f = entries_[first];
            const Entry& s = entries_[second];
            Pair pair{first, second, f.collider->isTrigger || s.collider->isTrigger, false,
                      TestShapes(f.shape, s.shape, points_.data()), Vec3(0)};
            bool was = WasTouching(KeyOf(pair));
            // Starting a contact takes a separation of 0 or less, while keeping one allows up to
            // kContactOffset. At 0.005 a known pair goes on touching and a new pair does not
            // begin.
            bool touching = pair.contact.separation <= 0 ||
                            (was && pair.contact.separation <= Physics::kContactOffset);
            if (!touching) continue;
            pair.began = !was;
            Vec3 vf = f.body ? f.body->stepVelocity_ : Vec3(0);
            Vec3 vs = s.body ? s.body->stepVelocity_ : Vec3(0);
            pair.relativeVelocity = vf - vs;
            pairs_.push_back(pair);
        }
    }
    // Reports and push-outs go in creation order of the colliders, whatever the sweep found first.
    std::sort(pairs_.begin(), pairs_.end(), [this](const Pair& x, const Pair& y) {
        uint64_t x1 = entries_[x.first].order, y1 = entries_[y.first].order;
        return x1 != y1 ? x1 < y1 : entries_[x.second].order < entries_[y.second].order;
    });
}

void PhysicsWorld::Rebuild(Entry& entry) {
    // A chain appends a fresh copy of its points here, and the old copy stays behind until Gather
    // clears the array. points_ may therefore move during the push-outs, so each test must fetch
    // its data pointer anew.
    entry.shape = entry.collider->BuildShape(points_);
    entry.bounds = ShapeBounds(entry.shape, points_.data());
}

void PhysicsWorld::PushOut() {
    for (const Pair& pair : pairs_) {
        if (pair.trigger) continue;
        Entry& a = entries_[pair.first];
        Entry& b = entries_[pair.second];
        bool dynamicA = a.body && !a.body->isKinematic();
        bool dynamicB = b.body && !b.body->isKinematic();
        if (!dynamicA && !dynamicB) continue;
        // Earlier push-outs may have moved either side: test again as they stand now.
        ContactResult c = TestShapes(a.shape, b.shape, points_.data());
        // Pairs kept only by the contact offset do not overlap and need no push.
        if (c.separation >= 0) continue;
        float depth = -c.separation;
        float shareA = dynamicA ? 1.0f : 0.0f, shareB = dynamicB ? 1.0f : 0.0f;
        if (dynamicA && dynamicB) {
            float ma = std::max(a.body->mass, 1e-6f), mb = std::max(b.body->mass, 1e-6f);
            // Each side moves in proportion to the other's mass: with masses 1 and 3 and a depth
            // of 0.4, a moves 0.3 and b moves 0.1. The floor on the masses avoids dividing zero by
            // zero.
            shareA = mb / (ma + mb);
            shareB = ma / (ma + mb);
        }
        for (int side = 0; side < 2; ++side) {
            float share = side == 0 ? shareA : shareB;
            if (share <= 0) continue;
            Rigidbody* body = side == 0 ? a.body : b.body;
            // The contact normal points from second towards first, so the second body is pushed
            // against it.
            Vec3 normal = side == 0 ? c.normal : -c.normal;
            body->Push(normal * (depth * share), normal);
            // Moving the body moves all its colliders, so each is rebuilt for the pairs still to
            // come.
            for (Entry& e : entries_)
                if (e.body == body) Rebuild(e);
        }
    }
}

bool PhysicsWorld::Live(const Entry& entry) const {
    // This goes through the handle and not the raw pointer in the entry, because a callback may
    // have destroyed the collider since Gather.
    Collider* c = entry.ref.get();
    return c && c->isActiveAndEnabled() && !c->IsDestroyPending() && !IsGoing(c->sceneObject());
}

void PhysicsWorld::Deliver(const Pair& pair, bool toFirst) {
    const Entry& self = entries_[toFirst ? pair.first : pair.second];
    const Entry& other = entries_[toFirst ? pair.second : pair.first];
    if (!Live(self) || !Live(other)) return;
    // Callbacks may add, remove or disable components: walk a snapshot and check each one as it comes.
    receivers_.clear();
    // Only components on the collider's own object are told; when the attached body sits on a
    // parent, that parent's components get no call from here.
    for (const auto& component : self.collider->sceneObject().components()) receivers_.emplace_back(component.get());
    for (const Ref<Component>& ref : receivers_) {
        if (!Live(self) || !Live(other)) return;  // an earlier receiver ended the contact
        Component* c = ref.get();
        if (!c || !c->enabled() || c->IsDestroyPending()) continue;
        if (pair.trigger) {
            c->OnTriggerEnter(*other.collider);
        } else {
            Collision collision;
            collision.collider = other.collider;
            collision.rigidbody = other.collider->attachedRigidbody();
            collision.thisCollider = self.collider;
            collision.point = pair.contact.point;
            // Each receiver gets the normal pointing towards its own collider, and the relative
            // velocity is turned round to match.
            collision.normal = toFirst ? pair.contact.normal : -pair.contact.normal;
            collision.separation = pair.contact.separation;
            collision.relativeVelocity = toFirst ? pair.relativeVelocity : -pair.relativeVelocity;
            c->OnCollisionEnter(collision);
        }
    }
}

void PhysicsWorld::Report() {
    next_.clear();
    // All touching pairs go in, not just new ones; a lasting contact left out would be reported
    // again next step.
    for (const Pair& pair : pairs_) next_.push_back(KeyOf(pair));
    std::sort(next_.begin(), next_.end());
    for (const Pair& pair : pairs_) {
        if (!pair.began) continue;
        Deliver(pair, true);
        Deliver(pair, false);
    }
    // A collider switched off (or destroyed) during the reports leaves its pairs: when it comes back while
    // still overlapping, that is a new contact.
    for (const Pair& pair : pairs_) {
        if (Live(entries_[pair.first]) && Live(entries_[pair.second])) continue;
        auto it = std::lower_bound(next_.begin(), next_.end(), KeyOf(pair));
        // Erasing keeps next_ sorted, which the later look-ups and WasTouching rely on.
        if (it != next_.end() && *it == KeyOf(pair)) next_.erase(it);
    }
    // Swapping keeps the storage of both lists for the next step.
    touching_.swap(next_);
}

}  // namespace engine

/*
 * Holds the parts of scene objects that need not be templates, and the table that remembers how
 * component types relate. ComponentAs asks KnownComponentIs first and, on Unknown, works out the
 * answer and stores it with RememberComponentIs. Changes of activity and new components are passed
 * on to the Engine after the object's own fields are set.
 */
#include "platform/SceneObject.h"

#include "platform/Engine.h"

namespace engine {

namespace detail {
namespace {
// Open addressing by the two types' addresses; the table doubles at half full.
struct KnownPair {
    const std::type_info* asked = nullptr;
    const std::type_info* type = nullptr;
    ComponentIs is = ComponentIs::Unknown;
};
// One table a thread, made on its first question and never freed (a few kilobytes). Plain pointers and
// counts: a thread-local that needs constructing is reached through a call that checks it was, on every
// question.
struct KnownPairs {
    KnownPair* slots = nullptr;
    size_t size = 0;  // a power of two
    size_t count = 0;
};
thread_local KnownPairs known;

KnownPair& Slot(KnownPair* slots, size_t size, const std::type_info* asked, const std::type_info* type) {
    const size_t mask = size - 1;
    // The shifts drop low address bits that alignment tends to make equal. Probing ends at the
    // pair or at an empty slot, so the table must never be full.
    size_t i = ((reinterpret_cast<uintptr_t>(asked) >> 4) * 31 + (reinterpret_cast<uintptr_t>(type) >> 4)) & mask;
    while (slots[i].asked && (slots[i].asked != asked || slots[i].type != type)) i = (i + 1) & mask;
    return slots[i];
}
}  // namespace

ComponentIs KnownComponentIs(const std::type_info& asked, const std::type_info& type) {
    KnownPairs& k = known;
    // A pair not yet stored lands on an empty slot, whose answer is Unknown.
    return k.slots ? Slot(k.slots, k.size, &asked, &type).is : ComponentIs::Unknown;
}

void RememberComponentIs(const std::type_info& asked, const std::type_info& type, ComponentIs is) {
    KnownPairs& k = known;
    // The first pair makes 64 slots; with 32 pairs stored, 2 * 33 > 64 doubles them to 128. Each
    // pair is placed anew, as its slot depends on the size.
    if (2 * (k.count + 1) > k.size) {
        const size_t size = k.size ? k.size * 2 : 64;
        auto* grown = new KnownPair[size];
        for (size_t i = 0; i < k.size; ++i)
            if (k.slots[i].asked) Slot(grown, size, k.slots[i].asked, k.slots[i].type) = k.slots[i];
        delete[] k.slots;
        k.slots = grown;
        k.size = size;
    }
    KnownPair& slot = Slot(k.slots, k.size, &asked, &type);
    if (!slot.asked) ++k.count;
    slot = {&asked, &type, is};
}
}  // namespace detail

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    Engine::Get().OnActivityChanged(*this, was);
}

void SceneObject::ParentChanged(bool wasActiveInHierarchy) {
    Engine::Get().OnActivityChanged(*this, wasActiveInHierarchy);
}

void SceneObject::Attach(std::unique_ptr<Component> component, int order) {
    Component& c = *component;
    c.owner_ = this;
    c.order_ = order;
    components_.push_back(std::move(component));
    // The owner and order are set and the component is in the list before this call and the
    // engine's, so both find it in place.
    c.LiveChanged();
    Engine::Get().OnComponentAttached(c);
}

void SceneObject::CollectTree(bool includeInactive, std::vector<const SceneObject*>& out) const {
    for (int i = 0; i < transform_->childCount(); ++i) {
        const SceneObject& child = transform_->GetChild(i).sceneObject();
        // Skipping an inactive child skips its whole subtree as well.
        if (!includeInactive && !child.activeInHierarchy_) continue;
        out.push_back(&child);
        child.CollectTree(includeInactive, out);
    }
}

int SceneObject::ChildObjectCount() const { return transform_->childCount(); }

const SceneObject& SceneObject::ChildObject(int index) const { return transform_->GetChild(index).sceneObject(); }

const SceneObject* SceneObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? &p->sceneObject() : nullptr;
}

const std::string& Prefab::name() const {
    static const std::string empty;
    return def_ ? def_->name : empty;
}

}  // namespace engine

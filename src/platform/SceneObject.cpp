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
struct KnownPairs {
    std::vector<KnownPair> slots = std::vector<KnownPair>(64);
    size_t count = 0;
};
thread_local KnownPairs known;

KnownPair& Slot(std::vector<KnownPair>& slots, const std::type_info* asked, const std::type_info* type) {
    const size_t mask = slots.size() - 1;
    size_t i = ((reinterpret_cast<uintptr_t>(asked) >> 4) * 31 + (reinterpret_cast<uintptr_t>(type) >> 4)) & mask;
    while (slots[i].asked && (slots[i].asked != asked || slots[i].type != type)) i = (i + 1) & mask;
    return slots[i];
}
}  // namespace

ComponentIs KnownComponentIs(const std::type_info& asked, const std::type_info& type) {
    return Slot(known.slots, &asked, &type).is;
}

void RememberComponentIs(const std::type_info& asked, const std::type_info& type, ComponentIs is) {
    if (2 * (known.count + 1) > known.slots.size()) {
        std::vector<KnownPair> grown(known.slots.size() * 2);
        for (const KnownPair& k : known.slots)
            if (k.asked) Slot(grown, k.asked, k.type) = k;
        known.slots.swap(grown);
    }
    KnownPair& slot = Slot(known.slots, &asked, &type);
    if (!slot.asked) ++known.count;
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
    c.LiveChanged();
    Engine::Get().OnComponentAttached(c);
}

void SceneObject::CollectTree(bool includeInactive, std::vector<const SceneObject*>& out) const {
    for (int i = 0; i < transform_->childCount(); ++i) {
        const SceneObject& child = transform_->GetChild(i).sceneObject();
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

#include "platform/SceneObject.h"

#include "platform/Engine.h"

namespace engine {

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

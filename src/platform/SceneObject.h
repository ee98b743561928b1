#pragma once
// A scene object: name, tag, own active flag, one Transform and an ordered list of components. Created
// through the engine (CreateObject, Instantiate, a scene builder) and owned by it.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Prefab.h"

namespace engine {

class Component;
class Transform;

namespace detail {
// What a component of one type is to a type asked for: not one, exactly one (a plain cast does), or one
// derived from it; Unknown until first asked.
enum class ComponentIs : uint8_t { Unknown, No, Exactly, Derived };
// One table for every pair of types met (kept in SceneObject.cpp, so each look-up type adds only the lines
// below to the program): it grows only when a pair is first met, never in a steady frame.
ComponentIs KnownComponentIs(const std::type_info& asked, const std::type_info& type);
void RememberComponentIs(const std::type_info& asked, const std::type_info& type, ComponentIs is);

// `c` as a T, or null: what dynamic_cast<T*>(c) gives. dynamic_cast compares the types' names on its way
// down the class tree, and the look-ups run every frame (a UI layout asks each parent for its rect,
// objects ask for their neighbours' parts), so a miss cost more than the work it served. Whether a
// component of a given type is a T never changes: it is asked once per pair of types, then read back.
template <typename T>
T* ComponentAs(Component* c) {
    const std::type_info& type = typeid(*c);
    // A component of a type nothing derives from is one exactly when its type is that type: the same
    // type's information is one object (or the table below answers).
    if constexpr (std::is_final_v<T>)
        if (&type == &typeid(T)) return static_cast<T*>(c);
    switch (KnownComponentIs(typeid(T), type)) {
        case ComponentIs::No: return nullptr;
        case ComponentIs::Exactly:
            if constexpr (requires { static_cast<T*>(c); }) return static_cast<T*>(c);
            else return dynamic_cast<T*>(c);
        case ComponentIs::Derived: return dynamic_cast<T*>(c);
        case ComponentIs::Unknown: break;
    }
    T* t = dynamic_cast<T*>(c);
    RememberComponentIs(typeid(T), type, !t ? ComponentIs::No : type == typeid(T) ? ComponentIs::Exactly : ComponentIs::Derived);
    return t;
}
}  // namespace detail

class SceneObject : public Object {
public:
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    const Prefab& prefab() const { return prefab_; }  // the template this object was built from, if any
    bool persistent() const { return persistent_; }

    // Adds a component; outside a scene load or template build its Awake and OnEnable run before this
    // returns (when the object is active).
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component), ExecutionOrder::Of<T>());
        return result;
    }

    template <typename T>
    T* GetComponent() const {
        // The object's Transform is its first component for good, and a final type other than Transform
        // cannot be it: the look-up starts after it.
        constexpr size_t kFirst = std::is_final_v<T> && !std::is_same_v<T, Transform> ? 1 : 0;
        for (size_t i = kFirst; i < components_.size(); ++i)
            if (auto* t = detail::ComponentAs<T>(components_[i].get()); t && !components_[i]->torn_) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->torn_) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same, added to the end of `out`: a caller that keeps one list asks again without allocating.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> component, int order);
    void ParentChanged(bool wasActiveInHierarchy);
    // This object and its descendants, depth first in sibling order; inactive ones only when asked.
    void CollectTree(bool includeInactive, std::vector<const SceneObject*>& out) const;
    // The components of type T of this object, then of its descendants, in the order CollectTree walks.
    template <typename T>
    void AppendTreeComponents(bool includeInactive, std::vector<T*>& out) const;
    int ChildObjectCount() const;
    const SceneObject& ChildObject(int index) const;
    const SceneObject* ParentObject() const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    size_t engineIndex_ = 0;
    Transform* transform_ = nullptr;
    Prefab prefab_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

namespace engine {

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    std::vector<const SceneObject*> tree;
    CollectTree(includeInactive, tree);
    for (const SceneObject* o : tree)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <typename T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    AppendTreeComponents(includeInactive, out);
}

template <typename T>
void SceneObject::AppendTreeComponents(bool includeInactive, std::vector<T*>& out) const {
    for (auto& c : components_)
        if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->torn_) out.push_back(t);
    for (int i = 0, n = ChildObjectCount(); i < n; ++i) {
        const SceneObject& child = ChildObject(i);
        if (includeInactive || child.activeInHierarchy_) child.AppendTreeComponents(includeInactive, out);
    }
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->ParentObject())
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace engine

#include "platform/Transform.h"

#pragma once
// The base of everything attached to a scene object. Override the steps you need; the engine calls each
// step only on components that override it.
#include <functional>
#include <string>
#include <typeinfo>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Lifecycle steps (see DESIGN: awake once when first active, enable/disable with activity, start once
    // before the first update, fixed steps every 0.02 s of game time, destroy at the end of the frame).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Timed routines owned by this component. A routine runs at once up to its first wait; it ends with
    // this component (destroyed) or its object (deactivated). Switching only this component off
    // (SetEnabled(false)) calls OnDisable but leaves its routines running.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);  // also clears the handle; stopping an ended routine is fine
    void StopAllRoutines();

    // Delayed calls on game time; they end when this component is destroyed.
    void Invoke(std::function<void()> fn, float delaySeconds);
    void InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    bool IsInvoking() const;

    int executionOrder() const { return order_; }
    uint64_t creationIndex() const { return seq_; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class RoutineScheduler;
    // Called by the engine whenever isActiveAndEnabled() may have changed: attached, switched on or off,
    // its object (or a parent) activated or deactivated. No game step runs in it.
    virtual void LiveChanged() {}

    SceneObject* owner_ = nullptr;
    uint64_t seq_ = 0;
    int order_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableState_ = false;    // OnEnable called and no OnDisable since
    bool startQueued_ = false;
    bool lists_ = false;          // in the engine's update lists
    bool noUpdate_ = false;       // the step is not overridden (found out on its first call)
    bool noFixedUpdate_ = false;
    bool noLateUpdate_ = false;
    bool torn_ = false;           // being torn down in the end-of-frame flush
    int routineCount_ = 0;
    int invokeCount_ = 0;
};

// Per-type execution order (lower first) for Awake, Start and Update between types; default 0. A type can
// also declare `static constexpr int kExecutionOrder = n;`.
class ExecutionOrder {
public:
    template <typename T>
    static void Set(int order) {
        SetFor(typeid(T).name(), order);
    }
    template <typename T>
    static int Of() {
        if constexpr (requires { T::kExecutionOrder; }) return T::kExecutionOrder;
        return Lookup(typeid(T).name(), 0);
    }
    static void SetFor(const char* typeName, int order);
    static int Lookup(const char* typeName, int fallback);
    static void Clear();
};

}  // namespace engine

// Scene objects complete the picture (and define the component look-ups above).
#include "platform/SceneObject.h"

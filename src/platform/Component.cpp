/*
 * Gives components their owner look-ups, on/off switch and timed work, and keeps the table of
 * execution orders. Routines and delayed calls are handed to RoutineScheduler under this
 * component, so they can be stopped by owner. Methods that read owner_ work only once the
 * component is attached to an object.
 */
#include "platform/Component.h"

#include <map>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

// The engine calls these only until it learns that a type does not override them.
void Component::Update() { noUpdate_ = true; }
// An override must not call this base version, since that would mark the step as not overridden.
void Component::FixedUpdate() { noFixedUpdate_ = true; }
void Component::LateUpdate() { noLateUpdate_ = true; }

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(const std::string& t) const { return owner_->CompareTag(t); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // enabled_ has already changed, so isActiveAndEnabled gives both calls the new state.
    LiveChanged();
    Engine::Get().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // A refused routine yields an empty handle, which StopRoutine accepts.
    if (!owner_->activeInHierarchy() || torn_) {
        Log::Warning("StartRoutine on '" + owner_->name() + "': the object is inactive, the routine does not run");
        return {};
    }
    return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle.id) RoutineScheduler::Get().Stop(handle.id);
    handle = {};
}

void Component::StopAllRoutines() {
    RoutineScheduler::Get().StopRoutinesOf(this);
}

void Component::Invoke(std::function<void()> fn, float delaySeconds) {
    RoutineScheduler::Get().Invoke(this, std::move(fn), delaySeconds, -1);
}

void Component::InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatSeconds) {
    // Invoke passes -1 for a single call, so a negative repeat such as -0.5 is raised to 0 to
    // remain repeating.
    RoutineScheduler::Get().Invoke(this, std::move(fn), delaySeconds, std::max(0.0f, repeatSeconds));
}

void Component::CancelInvoke() { RoutineScheduler::Get().CancelInvokesOf(this); }
bool Component::IsInvoking() const { return RoutineScheduler::Get().HasInvokes(this); }

namespace {
std::map<std::string, int>& Orders() {
    // Built on first use, so orders can be set even during static initialisation.
    static std::map<std::string, int> orders;
    return orders;
}
}  // namespace

void ExecutionOrder::SetFor(const char* typeName, int order) { Orders()[typeName] = order; }
int ExecutionOrder::Lookup(const char* typeName, int fallback) {
    // Uses find because operator[] would insert an entry for an unknown type.
    auto it = Orders().find(typeName);
    return it == Orders().end() ? fallback : it->second;
}
void ExecutionOrder::Clear() { Orders().clear(); }

}  // namespace engine

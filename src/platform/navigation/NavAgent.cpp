#include "platform/navigation/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kMovedTolerance = 1e-3f;  // metres: a larger jump between two Updates came from outside

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool NavAgent::SetDestination(const Vec3& target) {
    if (!isActiveAndEnabled()) {
        Log::Warning("NavAgent on '" + name() + "': SetDestination on an inactive or disabled agent is ignored");
        return false;
    }
    if (!Finite(target)) return false;
    // Scene code sets the destination every frame; only a real change is planned again, so an agent that
    // has arrived reads as arrived instead of forever pending.
    bool same = glm::length(target - requested_) <= kSameDestination;
    if (same && pending_) return true;
    if (same && hasPath_ && plannedVersion_ == NavigationWorld::version()) return true;
    if (!NavigationWorld::SamplePosition(transform().position(), kInfinity, areaMask)) return false;
    requested_ = target;
    pending_ = true;
    return true;
}

void NavAgent::ResetPath() {
    path_.corners.clear();  // keeps its storage for the next route
    path_.status = NavPathStatus::Invalid;
    nextCorner_ = 0;
    hasPath_ = false;
    pending_ = false;
    currentSpeed_ = 0;
    velocity_ = Vec3(0, 0, 0);
    remaining_ = 0;
}

bool NavAgent::Warp(const Vec3& position) {
    NavSample place = NavigationWorld::SamplePosition(position, kInfinity, areaMask);
    if (!place) return false;
    ResetPath();
    transform().SetPosition(place.position);
    lastPosition_ = place.position;
    return true;
}

void NavAgent::OnDisable() { ResetPath(); }

void NavAgent::Update() {
    Vec3 position = transform().position();
    uint64_t groundVersion = NavigationWorld::version();
    // Moved by someone else, or the ground changed under the route: plan again from here.
    if (hasPath_ && !pending_ &&
        (glm::length(position - lastPosition_) > kMovedTolerance || plannedVersion_ != groundVersion))
        pending_ = true;
    if (pending_) Plan(position, groundVersion);
    Advance(Time::deltaTime());
}

void NavAgent::Plan(const Vec3& from, uint64_t groundVersion) {
    pending_ = false;
    // Planned into the spare route, which takes the place of the walked one: both keep their storage.
    if (!NavigationWorld::FindPath(from, requested_, areaMask, planned_)) {
        ResetPath();
        return;
    }
    plannedVersion_ = groundVersion;
    std::swap(path_, planned_);
    nextCorner_ = 1;
    hasPath_ = true;
    destination_ = path_.corners.back();
    // Off the ground the route begins at the nearest walkable point: step onto it.
    if (glm::length(path_.corners.front() - from) > 1e-4f) transform().SetPosition(path_.corners.front());
}

float NavAgent::RemainingFrom(const Vec3& position) const {
    if (!hasPath_ || nextCorner_ >= path_.corners.size()) return 0;
    float total = glm::length(path_.corners[nextCorner_] - position);
    for (size_t i = nextCorner_ + 1; i < path_.corners.size(); ++i)
        total += glm::length(path_.corners[i] - path_.corners[i - 1]);
    return total;
}

void NavAgent::Advance(float dt) {
    Vec3 position = transform().position();
    lastPosition_ = position;
    if (!hasPath_) {
        currentSpeed_ = 0;
        velocity_ = Vec3(0, 0, 0);
        remaining_ = 0;
        return;
    }
    remaining_ = RemainingFrom(position);
    float accel = acceleration > 0 ? acceleration : kInfinity;
    float beyondStop = remaining_ - stoppingDistance;
    float wanted = (isStopped || beyondStop <= 0) ? 0 : std::max(0.0f, speed);
    float next = accel == kInfinity ? wanted : MoveTowards(currentSpeed_, wanted, accel * dt);
    // Braking early: the highest speed from which `acceleration` still stops it at the stopping distance.
    if (autoBraking && !isStopped && accel != kInfinity) next = std::min(next, std::sqrt(2 * accel * std::max(0.0f, beyondStop)));
    currentSpeed_ = next;

    // Walk the route's legs; never past its end.
    float step = currentSpeed_ * dt;
    Vec3 heading(0, 0, 0);
    while (nextCorner_ < path_.corners.size()) {
        Vec3 toCorner = path_.corners[nextCorner_] - position;
        float legLeft = glm::length(toCorner);
        if (legLeft > 1e-6f) heading = toCorner / legLeft;
        if (legLeft > step) {
            position += heading * step;
            break;
        }
        position = path_.corners[nextCorner_];
        step -= legLeft;
        ++nextCorner_;
    }
    if (nextCorner_ >= path_.corners.size()) currentSpeed_ = 0;  // at the end of the route
    velocity_ = heading * currentSpeed_;
    transform().SetPosition(position);
    lastPosition_ = position;
    remaining_ = RemainingFrom(position);

    Vec3 flat(velocity_.x, 0, velocity_.z);
    if (updateRotation && glm::length(flat) > 1e-4f) {
        Quat facing = LookRotation(flat);
        transform().SetRotation(RotateTowards(transform().rotation(), facing, std::max(0.0f, angularSpeed) * dt));
    }
}

}  // namespace engine

/*
 * Measures the gap between this object and its target, then eases the object toward the target
 * plus that gap each frame. Start and SetTarget measure the gap from where both stand at that
 * moment, so both must be in place first. The spring's speed stays in velocity between frames, and
 * a change of target does not reset it.
 */
#include "camera/CameraFollow.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/Transform.h"

void CameraFollow::Start() {
    if (target) RecalculateOfsset();
}

void CameraFollow::RecalculateOfsset() {
    if (engine::Transform* t = target.get()) offset = transform().position() - t->position();
}

void CameraFollow::SetTarget(engine::Ref<engine::Transform> newTarget) {
    target = newTarget;
    RecalculateOfsset();
}

engine::Vec3 CameraFollow::SmoothDamp(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& speed, float smoothTime,
                                      float dt) {
    // The usual polynomial fit of the spring's exact solution, stable for any frame time.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - goal;
    // With smoothTime 0.1 and dt 0.02, omega is 20, x is 0.4 and decay about 0.67. From rest at a
    // gap of 1, temp is 0.4 of the gap, so 1.4 * 0.67, about 0.94 of it, remains after the step.
    const engine::Vec3 temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    engine::Vec3 next = goal + (change + temp) * decay;
    // Never overshoot the goal.
    if (glm::dot(goal - current, next - goal) > 0) {
        next = goal;
        // next equals goal here, so the speed becomes zero; the test keeps a zero dt from dividing
        // zero by zero.
        speed = dt > 0 ? (next - goal) / dt : engine::Vec3(0);
    }
    return next;
}

void CameraFollow::Update() {
    engine::Transform* t = target.get();
    if (!t) return;
    const engine::Vec3 goal = t->position() + offset;
    transform().SetPosition(SmoothDamp(transform().position(), goal, velocity, SmoothTime, engine::Time::deltaTime()));
    if (enableRottion) {
        const engine::Vec3 look = t->position() - transform().position();
        if (glm::length(look) > 1e-5f) transform().SetRotation(engine::LookRotation(look));
    }
}

/*
 * Forwards the static physics calls to the single PhysicsWorld and installs its step as the
 * engine's physics hook.
 */
#include "platform/physics/Physics.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Vec3 Physics::gravity() { return PhysicsWorld::Get().gravity; }
void Physics::SetGravity(const Vec3& g) { PhysicsWorld::Get().gravity = g; }

bool Physics::Overlap(const Collider& a, const Collider& b) {
    std::vector<Vec3> points;
    WorldShape sa = a.BuildShape(points);
    WorldShape sb = b.BuildShape(points);
    // Chains index into the shared array, so its data pointer is taken only after both builds,
    // either of which may reallocate it.
    return TestShapes(sa, sb, points.data()).separation <= 0;
}

void Physics::Step(float dt) { PhysicsWorld::Get().Step(dt); }

void InstallPhysics() {
    Engine::Get().SetPhysicsHook([](float dt) { PhysicsWorld::Get().Step(dt); });
}

}  // namespace engine

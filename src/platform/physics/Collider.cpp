#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

// Registered from the constructor so that a collider takes part from its first step, whatever the order
// of its object's lifecycle steps; the world drops it once its handle reads empty.
Collider::Collider() { PhysicsWorld::Get().Add(*this); }
Collider::~Collider() = default;

Bounds Collider::bounds() const {
    std::vector<Vec3> points;
    WorldShape shape = BuildShape(points);
    if (shape.kind == WorldShape::Kind::None) return Bounds(transform().position(), Vec3(0));
    return ShapeBounds(shape, points.data());
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* body = t->sceneObject().GetComponent<Rigidbody>()) return body;
    return nullptr;
}

}  // namespace engine

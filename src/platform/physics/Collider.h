#pragma once
// The base of every collider. A collider takes part in contacts while it is enabled and its object is
// active in the hierarchy; it follows its object's world position, rotation and scale.
//
// Contacts (see Physics.h for the step): two colliders are tested when at least one belongs to a body,
// they do not belong to the same body, and either at least one is a trigger (a trigger contact:
// OnTriggerEnter) or neither is (a collision: OnCollisionEnter). When a pair starts to touch, every enabled
// component of each collider's OWN object hears about it (disabled components do not); a body's object
// hears only about its own colliders, not about those of its children (the gang's controller sees its own
// trigger, each bike sees its own, and the end line is not reported once per bike).
#include <vector>

#include "platform/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/WorldShape.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;  // a trigger reports contacts and never pushes

    // World axis-aligned bounds of the shape as it stands now. Computed from the shape whether or not the
    // collider is enabled (areas that only mark where things spawn are often disabled colliders).
    Bounds bounds() const;
    // The nearest body on this object or an ancestor, or null. Looked up on every call (parenting changes it).
    Rigidbody* attachedRigidbody() const;

    // Engine-internal: the shape in the world; chain points are appended to `points`.
    virtual WorldShape BuildShape(std::vector<Vec3>& points) const = 0;
};

}  // namespace engine

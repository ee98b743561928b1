/*
 * Both accessors go through `collider`, which must be set before they are called.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace engine {

SceneObject& Collision::sceneObject() const { return collider->sceneObject(); }
Transform& Collision::transform() const { return collider->transform(); }

}  // namespace engine

#pragma once
// Small helpers the model builders share: child objects that are pivots or drawn parts.
#include <string>

#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshRenderer.h"

namespace scene::art {

// An empty child (a pivot, a seat point, a group) at a local position and rotation.
engine::SceneObject& Node(engine::Transform& parent, std::string name, const engine::Vec3& position = {0, 0, 0},
                          const engine::Quat& rotation = engine::kIdentityQuat);
// A child that draws `mesh` with `material`, placed, turned and scaled in its parent's space.
engine::MeshRenderer& Part(engine::Transform& parent, std::string name, engine::MeshId mesh,
                           engine::SharedMaterial material, const engine::Vec3& position = {0, 0, 0},
                           const engine::Vec3& scale = {1, 1, 1}, const engine::Quat& rotation = engine::kIdentityQuat);
// A renderer on `object` itself.
engine::MeshRenderer& Draw(engine::SceneObject& object, engine::MeshId mesh, engine::SharedMaterial material);

// A soft round shadow under a moving model, carried by one of its renderers.
void CastBlobShadow(engine::MeshRenderer& renderer, float radius, float opacity = 0.32f);

}  // namespace scene::art

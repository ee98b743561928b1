/*
 * Model builders use these to assemble objects in steps: Part creates a placed child through Node,
 * scales it, then hands it to Draw, which attaches the renderer and returns it for further setup.
 */
#include "scene/art/ArtParts.h"

#include "platform/Engine.h"

namespace scene::art {

engine::SceneObject& Node(engine::Transform& parent, std::string name, const engine::Vec3& position,
                          const engine::Quat& rotation) {
    engine::SceneObject& o = engine::CreateObject(std::move(name), &parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalRotation(rotation);
    return o;
}

engine::MeshRenderer& Part(engine::Transform& parent, std::string name, engine::MeshId mesh,
                           engine::SharedMaterial material, const engine::Vec3& position, const engine::Vec3& scale,
                           const engine::Quat& rotation) {
    engine::SceneObject& o = Node(parent, std::move(name), position, rotation);
    // Node sets position and rotation alone, so the scale is added here; it also stretches
    // whatever is later parented under this object.
    o.transform().SetLocalScale(scale);
    return Draw(o, mesh, std::move(material));
}

engine::MeshRenderer& Draw(engine::SceneObject& object, engine::MeshId mesh, engine::SharedMaterial material) {
    auto& r = object.AddComponent<engine::MeshRenderer>();
    r.SetMesh(mesh);
    r.SetSharedMaterial(std::move(material));
    return r;
}

void CastBlobShadow(engine::MeshRenderer& renderer, float radius, float opacity) {
    // The flag, radius and opacity go together as one look.
    renderer.SetCastsShadow(true);
    renderer.SetShadowRadius(radius);
    renderer.shadowOpacity = opacity;
}

}  // namespace scene::art

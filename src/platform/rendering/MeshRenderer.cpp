#include "platform/rendering/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"
#include "platform/graphics/MeshLibrary.h"

namespace engine {

namespace {

const MeshLibrary*& Library() {
    static const MeshLibrary* library = nullptr;
    return library;
}

const Material& DefaultMaterial() {
    static const Material white;
    return white;
}

uint64_t& SeenChanges() {
    static uint64_t seen = 0;
    return seen;
}

}  // namespace

void MeshRenderer::SetMeshLibrary(const MeshLibrary* library) {
    Library() = library;
    SeenChanges() = library ? library->ChangeCount() : 0;
    All().ForgetSpheres();
}

void MeshRenderer::NoteLibraryChanges() {
    const MeshLibrary* library = Library();
    if (!library || library->ChangeCount() == SeenChanges()) return;
    SeenChanges() = library->ChangeCount();
    All().ForgetSpheres();
}

void MeshRenderer::SetMesh(MeshId mesh) {
    if (mesh == mesh_) return;
    mesh_ = mesh;
    ForgetSphere();
}

void MeshRenderer::SetCastsShadow(bool casts) {
    if (casts == castsShadow_) return;
    castsShadow_ = casts;
    ForgetSphere();
}

void MeshRenderer::SetSharedMaterial(SharedMaterial material) {
    material_ = std::move(material);
    own_ = false;
}

Material& MeshRenderer::material() {
    if (!own_) {
        material_ = std::make_shared<Material>(material_ ? *material_ : DefaultMaterial());
        own_ = true;
    }
    return *material_;
}

void MeshRenderer::SetMaterial(const Material& material) {
    material_ = std::make_shared<Material>(material);
    own_ = true;
}

void MeshRenderer::Gather(DrawList& list) {
    if (mesh_ == 0) return;
    const Transform& t = transform();
    // What is behind the camera, off to a side or in the full fog is left out here already, before the
    // renderer sorts and uploads it (and before its world matrix is worked out). A shadow caster goes
    // on to its shadow, which may be in view when the mesh is not.
    bool visible = true;
    if (const MeshLibrary* library = Library()) {
        if (mesh_ != boundsMesh_ || library->ChangeCount() != boundsChanges_) {  // the mesh's sphere, looked up once
            boundsMesh_ = mesh_;
            boundsChanges_ = library->ChangeCount();
            boundsCenter_ = library->Bounds(mesh_).Center();
            boundsRadius_ = library->BoundingRadius(mesh_);
            sphere_.version = 0;
        }
        visible = list.MayBeVisibleIn(t, boundsCenter_, boundsRadius_, sphere_);
        // Without a shadow, the sphere alone says whether it shows: the walk may test it from now on.
        if (!castsShadow_) KeepSphere(t, sphere_);
    }
    if (!visible && !castsShadow_) return;
    const Mat4& model = list.WorldMatrix(t);
    if (visible) {
        const Material& m = material_ ? *material_ : DefaultMaterial();
        MeshInstance& instance = list.frame.meshes.emplace_back();
        instance.mesh = mesh_;
        instance.model = model;
        instance.color = m.color;
        instance.emission = m.emission;
        instance.texture = m.texture;
        instance.textureOffset = m.textureOffset;
        instance.textureScale = m.textureScale;
        instance.unlit = m.unlit;
    }

    if (!castsShadow_) return;
    Vec3 position = Vec3(model[3]);
    float height = position.y - shadowGroundHeight;
    float fade = shadowFadeHeight > 0 ? 1 - Clamp01(height / shadowFadeHeight) : 1;
    if (fade <= 0) return;
    float radius = shadowRadius;
    if (radius <= 0) {
        Vec3 scale = glm::abs(t.lossyScale());
        Vec2 footprint{1, 1};
        if (const MeshLibrary* library = Library(); library && library->Find(mesh_)) {
            Vec3 size = library->Bounds(mesh_).Size();
            footprint = {size.x, size.z};
        }
        radius = 0.5f * std::max(footprint.x * scale.x, footprint.y * scale.z);
    }
    if (!list.MayBeVisible({position.x, shadowGroundHeight, position.z}, radius)) return;
    BlobShadow& shadow = list.frame.shadows.emplace_back();
    shadow.position = {position.x, shadowGroundHeight, position.z};
    shadow.radius = radius;
    shadow.opacity = shadowOpacity * fade;
}

}  // namespace engine

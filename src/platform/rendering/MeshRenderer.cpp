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

void MeshRenderer::SetShadowRadius(float radius) {
    shadowRadius_ = radius;
    ForgetSphere();
}

void MeshRenderer::SetShadowGroundHeight(float y) {
    shadowGroundHeight_ = y;
    ForgetSphere();
}

void MeshRenderer::SetShadowFadeHeight(float height) {
    shadowFadeHeight_ = height;
    ForgetSphere();
}

namespace {
// The smallest sphere around both.
WorldSphere Around(const WorldSphere& a, const Vec3& center, float radius) {
    const float apart = glm::length(center - a.center);
    if (apart + radius <= a.radius) return a;
    WorldSphere both = a;
    if (apart + a.radius <= radius) {
        both.center = center;
        both.radius = radius;
        return both;
    }
    both.radius = 0.5f * (apart + a.radius + radius);
    both.center = a.center + (center - a.center) * ((both.radius - a.radius) / apart);
    return both;
}
}  // namespace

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
    // What is behind the camera, off to a side or in the full fog is left out here already, before the
    // renderer sorts and uploads it (and before its world matrix is worked out). A shadow caster goes
    // on to its shadow, which may be in view when the mesh is not.
    bool visible = true;
    // While the transform keeps the matrix the sphere was worked out with, neither it nor its object is
    // looked at: most of the scene stands still.
    bool kept = false;
    if (const MeshLibrary* library = Library()) {
        if (mesh_ != boundsMesh_ || library->ChangeCount() != boundsChanges_) {  // the mesh's sphere, looked up once
            boundsMesh_ = mesh_;
            boundsChanges_ = library->ChangeCount();
            boundsCenter_ = library->Bounds(mesh_).Center();
            boundsRadius_ = library->BoundingRadius(mesh_);
            sphere_.version = 0;
        }
        const uint64_t version = Transform::KeptWorldMatrixAt(transformSlot());
        kept = version != 0 && version == sphere_.version;
        visible = kept ? list.MayBeVisible(sphere_.center, sphere_.radius)
                       : list.MayBeVisibleIn(transform(), boundsCenter_, boundsRadius_, sphere_);
        // Without a shadow, the sphere alone says whether it shows: the walk may test it from now on.
        if (!castsShadow_) KeepSphere(sphere_);
    }
    if (!visible && !castsShadow_) return;
    const bool bounded = Library() != nullptr;
    const Mat4 model = kept ? DrawList::KeptWorldMatrix(transform()) : list.WorldMatrix(transform());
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
    // The walk may pass over a caster whose mesh and shadow are both out of view: it is kept the sphere
    // around the two (or the mesh's alone while the shadow has faded out).
    Vec3 position = Vec3(model[3]);
    float height = position.y - shadowGroundHeight_;
    float fade = shadowFadeHeight_ > 0 ? 1 - Clamp01(height / shadowFadeHeight_) : 1;
    if (fade <= 0) {
        if (bounded) KeepSphere(sphere_);
        return;
    }
    float radius = shadowRadius_;
    if (radius <= 0) {
        Vec3 scale = glm::abs(transform().lossyScale());
        Vec2 footprint{1, 1};
        if (const MeshLibrary* library = Library(); library && library->Find(mesh_)) {
            Vec3 size = library->Bounds(mesh_).Size();
            footprint = {size.x, size.z};
        }
        radius = 0.5f * std::max(footprint.x * scale.x, footprint.y * scale.z);
    }
    const Vec3 ground{position.x, shadowGroundHeight_, position.z};
    if (bounded) KeepSphere(Around(sphere_, ground, radius));
    if (!list.MayBeVisible(ground, radius)) return;
    BlobShadow& shadow = list.frame.shadows.emplace_back();
    shadow.position = ground;
    shadow.radius = radius;
    shadow.opacity = shadowOpacity * fade;
}

}  // namespace engine

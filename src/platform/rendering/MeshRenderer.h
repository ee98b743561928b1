#pragma once
// Draws one procedural mesh (a MeshLibrary id) at its object's world transform with a material.
//
// Materials: a renderer starts on a shared material (or plain white without one). sharedMaterial() is
// what it draws with; material() gives the renderer its own copy on first use, so that changing it (a
// fade, a scrolling texture) changes this renderer only. SetSharedMaterial() puts it back on a shared one.
#include "platform/graphics/RenderFrame.h"
#include "platform/rendering/Drawable.h"
#include "platform/rendering/Material.h"

namespace engine {

class MeshLibrary;

class MeshRenderer : public Drawable {
public:
    MeshId mesh() const { return mesh_; }
    void SetMesh(MeshId mesh);       // 0 draws nothing

    // A soft dark disc on the ground under the mesh (one per moving thing, not per part).
    bool castsShadow() const { return castsShadow_; }
    void SetCastsShadow(bool casts);
    float shadowRadius() const { return shadowRadius_; }
    void SetShadowRadius(float radius);  // world units; 0: from the mesh's footprint and the object's scale
    float shadowOpacity = 0.35f;
    float shadowGroundHeight() const { return shadowGroundHeight_; }
    void SetShadowGroundHeight(float y);  // world y of the ground under it
    float shadowFadeHeight() const { return shadowFadeHeight_; }
    void SetShadowFadeHeight(float height);  // the disc fades out as the mesh rises this far above the ground

    // The material this renderer draws with: its own copy once material() has been called.
    const SharedMaterial& sharedMaterial() const { return material_; }
    void SetSharedMaterial(SharedMaterial material);
    // This renderer's own material, copied from the shared one on first use.
    Material& material();
    void SetMaterial(const Material& material);  // an own copy of `material`
    bool hasOwnMaterial() const { return own_; }

    void Gather(DrawList& list) override;

    // Where the footprints of user meshes come from (the standard shapes are all one unit across).
    static void SetMeshLibrary(const MeshLibrary* library);
    // Before the render step's walk: a mesh replaced or removed in the library since the last one may have
    // new bounds, so no renderer is passed over on the sphere of the old one.
    static void NoteLibraryChanges();

private:
    MeshId mesh_ = 0;
    bool castsShadow_ = false;
    float shadowRadius_ = 0;
    float shadowGroundHeight_ = 0;
    float shadowFadeHeight_ = 8;
    SharedMaterial material_;
    bool own_ = false;
    // The bounding sphere of `mesh` in its own space, as the library had it at its change count.
    MeshId boundsMesh_ = 0;
    uint64_t boundsChanges_ = 0;
    Vec3 boundsCenter_{0, 0, 0};
    float boundsRadius_ = 0;
    WorldSphere sphere_;  // the same in world units
};

}  // namespace engine

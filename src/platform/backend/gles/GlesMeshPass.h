#pragma once
// Opaque and see-through meshes, instanced: the instances of a view are culled against its frustum,
// grouped by (mesh, texture, unlit) and each group is one glDrawElementsInstanced. Meshes come from the
// MeshLibrary and are uploaded the first time they are drawn, and again when their revision changes.
#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/backend/gles/GlesProgram.h"
#include "platform/backend/gles/GlesStreamPool.h"
#include "platform/backend/gles/GlesTextures.h"
#include "platform/backend/gles/GlesView.h"
#include "platform/graphics/MeshLibrary.h"
#include "platform/graphics/Renderer.h"

namespace engine {

class GlesMeshPass {
public:
    GlesMeshPass() = default;
    ~GlesMeshPass();
    GlesMeshPass(const GlesMeshPass&) = delete;
    GlesMeshPass& operator=(const GlesMeshPass&) = delete;

    static void PrepareShaders();  // starts compiling what Init builds (see GlesProgram::Prepare)
    bool Init(const MeshLibrary& library, GlesStreamPool& streams);

    // Culls and sorts the instances of one view; the two draws below then draw them.
    void Prepare(const GlesView& view, const std::vector<MeshInstance>& meshes, RenderStats& stats);
    void DrawOpaque(const GlesView& view, const GlesTextures& textures, RenderStats& stats);
    void DrawTransparent(const GlesView& view, const GlesTextures& textures, RenderStats& stats);

    // A software rasteriser sets a frame's triangles up on the thread that draws and rasterises them on
    // its own threads only when it is flushed: sent in one piece, the two halves of its work never
    // overlap. Drawn in parts, the opaque meshes go largest on screen first (the ground and the road,
    // most of a frame's pixels in few triangles) and the pass flushes once kFirstPartTriangles are in
    // and then every kPartTriangles, so that the rasteriser's threads fill those pixels while this
    // thread sets up the many small triangles of what stands on them. The picture is the same either way.
    void SetDrawInParts(bool on) { drawInParts_ = on; }
    bool DrawsInParts() const { return drawInParts_; }
    static constexpr int kFirstPartTriangles = 1500;
    static constexpr int kPartTriangles = 8000;

private:
    struct GpuMesh {
        GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
        GLenum indexType = GL_UNSIGNED_SHORT;
        uint32_t revision = 0;  // of the library's data now on the GPU; 0 = nothing uploaded
        Vec3 boundsCenter{0, 0, 0};
        float boundsRadius = 0;
    };
    struct Item {
        MeshId mesh;
        TextureId texture;
        bool unlit;
        float depth;     // along the view, for see-through instances (drawn back to front)
        uint32_t index;  // into the frame's list
    };
    struct InstanceData {  // matches the i* attributes of the mesh shader
        float model[16];
        float color[4];
        float emission[4];
        float uvTransform[4];
    };

    const GpuMesh* Resolve(MeshId id);
    void Upload(GpuMesh& gpu, const MeshData& data, uint32_t revision);
    void ReleaseStale();
    void DrawRange(const GlesView& view, const GlesTextures& textures, size_t begin, size_t end, bool opaque,
                   RenderStats& stats);

    const MeshLibrary* library_ = nullptr;
    uint64_t libraryChanges_ = 0;
    struct Program {  // one variant of the mesh shader
        GlesProgram program;
        GLint uViewProjection = -1, uToLight = -1, uLightColor = -1, uAmbientSky = -1,
              uAmbientGround = -1, uUnlit = -1, uTexture = -1, uSingleChannel = -1, uFogColor = -1, uFogPlane = -1,
              uOpaque = -1;
        bool Build(const char* name, const char* defines);
        void SetView(const GlesView& view, bool opaque) const;
    };
    Program plain_, textured_;
    GlesStreamPool* streams_ = nullptr;
    std::vector<GpuMesh> gpuMeshes_;  // index = MeshId
    std::vector<Item> items_;         // opaque first, then see-through
    std::vector<Item> seeThrough_;    // sorting room for the see-through ones
    std::vector<float> meshPixels_;   // index = MeshId: its largest instance's size on screen, this view
    bool drawInParts_ = false;
    size_t opaqueCount_ = 0;
    std::vector<InstanceData> staging_;
    std::vector<float> vertexScratch_;
    std::vector<uint16_t> shortIndexScratch_;
};

}  // namespace engine

#pragma once
// Opaque and see-through meshes, batched: the instances of a view are culled against its frustum and
// grouped by (mesh, texture, unlit); a group is drawn in batches of up to kMaxBatch instances, each batch
// one glDrawElements over that many copies of the mesh, every copy reading its instance's matrix and
// colours from a uniform block. That is instancing without the per-instance work some drivers do for
// glDrawElementsInstanced (a phone's software WebGL runs its whole pipeline once an instance, which for a
// crowd of small parts kept the ride well under 60 frames a second). Meshes come
// from the MeshLibrary and are uploaded the first time they are drawn, again when their revision changes,
// and with more copies when a bigger batch of them is drawn.
#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/backend/gles/GlesProgram.h"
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
    bool Init(const MeshLibrary& library);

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
    // The bytes of vertex and index data the meshes' copies hold on the GPU now.
    size_t GpuBytes() const;
    static constexpr int kFirstPartTriangles = 1500;
    static constexpr int kPartTriangles = 8000;

    // Instances a batch draws at most: the instance block (seven vectors an instance) stays within the
    // 16 KB every GLES 3 and WebGL 2 context allows a uniform block.
    static constexpr int kMaxBatch = 128;

private:
    struct GpuMesh {
        GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;   // of one copy
        GLsizei vertexCount = 0;  // of one copy
        int copies = 0;           // of the mesh in the buffers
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
    struct InstanceData {  // matches one instance of the mesh shader's instance block
        float model[16];
        float color[4];
        float emission[4];
        float uvTransform[4];
    };
    struct Batch {  // up to kMaxBatch instances of one group, drawn with one call
        MeshId mesh;
        TextureId texture;
        bool unlit;
        uint32_t offset;  // of its instances in the instance block buffer, in bytes
        uint32_t count;
    };

    const GpuMesh* Resolve(MeshId id);
    void Upload(GpuMesh& gpu, const MeshData& data, uint32_t revision, int copies);
    int CopiesFor(GLsizei vertexCount) const;
    void FormBatches(size_t begin, size_t end, const std::vector<MeshInstance>& meshes);
    void UploadInstances();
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
    std::vector<GpuMesh> gpuMeshes_;  // index = MeshId
    std::vector<Item> items_;         // opaque first, then see-through
    std::vector<Item> seeThrough_;    // sorting room for the see-through ones
    std::vector<float> meshPixels_;   // index = MeshId: its largest instance's size on screen, this view
    bool drawInParts_ = false;
    size_t opaqueCount_ = 0;
    std::vector<Batch> batches_;     // the opaque ones first
    size_t opaqueBatches_ = 0;
    std::vector<unsigned char> staging_;  // the instance block buffer's contents
    GLuint instanceBuffer_ = 0;
    GLint blockAlignment_ = 256;  // of a uniform buffer range's offset
    std::vector<float> vertexScratch_;
    std::vector<uint16_t> shortIndexScratch_;
    std::vector<uint32_t> indexScratch_;
};

}  // namespace engine

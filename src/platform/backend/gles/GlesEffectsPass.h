#pragma once
// The see-through world after the opaque meshes: blob shadows, world quads, trail ribbons and
// billboards. All blend premultiplied, test depth and write none. Shadows, world quads and billboards
// are quads with their data at every corner (GlesQuads.h); billboards are drawn back to front in runs of
// one texture.
#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/backend/gles/GlesProgram.h"
#include "platform/backend/gles/GlesQuads.h"
#include "platform/backend/gles/GlesStreamPool.h"
#include "platform/backend/gles/GlesTextures.h"
#include "platform/backend/gles/GlesView.h"
#include "platform/graphics/Renderer.h"

namespace engine {

class GlesEffectsPass {
public:
    GlesEffectsPass() = default;
    ~GlesEffectsPass();
    GlesEffectsPass(const GlesEffectsPass&) = delete;
    GlesEffectsPass& operator=(const GlesEffectsPass&) = delete;

    static void PrepareShaders();  // starts compiling what Init builds (see GlesProgram::Prepare)
    bool Init(GlesStreamPool& streams);
    void DrawShadows(const GlesView& view, const std::vector<BlobShadow>& shadows, RenderStats& stats);
    void DrawWorldQuads(const GlesView& view, const std::vector<WorldQuad>& quads, const GlesTextures& textures,
                        RenderStats& stats);
    void DrawTrails(const GlesView& view, const std::vector<TrailStrip>& trails, RenderStats& stats);
    void DrawBillboards(const GlesView& view, const std::vector<Billboard>& billboards, const GlesTextures& textures,
                        RenderStats& stats);

private:
    struct SpriteProgram {
        GlesProgram program;
        GLint uViewProjection = -1, uCameraRight = -1, uCameraUp = -1, uTexture = -1,
              uSingleChannel = -1, uFogColor = -1, uFogPlane = -1;
        bool Build(const char* name, const char* vertexSource, bool round);
        void Use(const GlesView& view) const;
    };

    // Binds the texture (white for none) and tells the program whether it has one channel.
    void BindTexture(const SpriteProgram& program, const GlesTextures& textures, TextureId id) const;
    // Draws `quads` quads of `floats` floats each from `data` with the bound vertex array: uploads them
    // with their corners and points attribute 0 at the corner, then `point(stride)` points the quad's own
    // attributes (kQuadCornerBytes on), in as many draws as the shared indices need.
    template <typename Point>
    void DrawQuads(const float* data, size_t quads, size_t floats, Point point, RenderStats& stats);

    GlesProgram shadowProgram_;
    GLint uShadowViewProjection_ = -1, uShadowFogPlane_ = -1, uShadowColor_ = -1;
    SpriteProgram roundBillboardProgram_, billboardProgram_, worldQuadProgram_, trailProgram_;
    GlesQuadIndices quadIndices_;
    GLuint shadowArray_ = 0, billboardArray_ = 0, worldQuadArray_ = 0, trailArray_ = 0;
    GlesStreamPool* streams_ = nullptr;

    std::vector<float> scratch_;
    std::vector<unsigned char> corners_;  // scratch_'s quads with their corners
    struct Sorted {
        float depth;
        uint32_t index;
    };
    std::vector<Sorted> order_;
};

}  // namespace engine

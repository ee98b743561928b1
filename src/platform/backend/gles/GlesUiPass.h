#pragma once
// Screen-space UI in list order. Every UiQuad becomes one instance of a quad whose fragment shader works
// out its shape (rounded box, ellipse, ring, icon, SDF glyph, fills and clipping) analytically. Six
// variants of one program: shapes, with or without a texture and a radial fill; text, with or without
// a shadow. Consecutive quads share a draw while they use the same variant and texture. Glyphs take
// horizontal and vertical fills, not radial ones.
#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/backend/gles/GlesProgram.h"
#include "platform/backend/gles/GlesQuads.h"
#include "platform/backend/gles/GlesStreamPool.h"
#include "platform/backend/gles/GlesTextures.h"
#include "platform/graphics/Renderer.h"

namespace engine {

class GlesUiPass {
public:
    GlesUiPass() = default;
    ~GlesUiPass();
    GlesUiPass(const GlesUiPass&) = delete;
    GlesUiPass& operator=(const GlesUiPass&) = delete;

    static void PrepareShaders();  // starts compiling what Init builds (see GlesProgram::Prepare)
    bool Init(GlesStreamPool& streams);
    // Expects blending on (premultiplied), depth test off.
    void Draw(const std::vector<UiQuad>& quads, int width, int height, const GlesTextures& textures, RenderStats& stats);

private:
    struct Instance {  // matches the i* attributes of the UI shader (given at each corner, GlesQuads.h)
        float centerSize[4];
        float params[4];
        float uvRect[4];
        float clip[4];
        float shadow[4];
        uint8_t color[4];
        uint8_t outline[4];
        uint8_t shadowColor[4];
        uint8_t mode[4];
    };
    static_assert(sizeof(Instance) == 96, "the attribute offsets in Draw assume this layout");
    struct Batch {
        size_t first = 0, count = 0;
        int variant = 0;
        TextureId texture = 0;  // 0 until a quad of the batch needs one
    };
    struct Program {
        GlesProgram program;
        GLint uViewport = -1, uSingleChannel = -1, uTextureSize = -1;
        bool Build(const char* name, const char* defines);
    };

    // Shapes: +1 textured, +2 radial fill. Then text, and text with a shadow.
    enum Variant { kShapes = 0, kGlyphs = 4, kShadowedGlyphs = 5, kVariants = 6 };
    Program programs_[kVariants];
    GLuint vertexArray_ = 0;
    GlesQuadIndices quadIndices_;
    GlesStreamPool* streams_ = nullptr;
    std::vector<Instance> instances_;
    std::vector<unsigned char> corners_;  // a batch's instances with their corners
    std::vector<Batch> batches_;
};

}  // namespace engine

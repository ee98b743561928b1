#pragma once
// The gradient sky: a grid over the whole screen on the far plane, drawn after the opaque meshes so
// that the depth test skips every pixel they already cover.
#include <GLES3/gl3.h>

#include "platform/backend/gles/GlesProgram.h"
#include "platform/backend/gles/GlesView.h"
#include "platform/graphics/Renderer.h"

namespace engine {

class GlesSkyPass {
public:
    GlesSkyPass() = default;
    ~GlesSkyPass();
    GlesSkyPass(const GlesSkyPass&) = delete;
    GlesSkyPass& operator=(const GlesSkyPass&) = delete;

    static void PrepareShaders();  // starts compiling what Init builds (see GlesProgram::Prepare)
    bool Init();
    void Draw(const GlesView& view, RenderStats& stats);  // expects depth test on, depth writes off; leaves culling off

private:
    GlesProgram program_;
    GLint uInverseViewProjection_ = -1, uTop_ = -1, uHorizon_ = -1, uBottom_ = -1, uToSun_ = -1, uSunColor_ = -1;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace engine

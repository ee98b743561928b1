#pragma once
// The GLES 3.0 renderer, the same code on desktop and on WebGL2. One Draw per frame, in this order:
//   1. offscreen views, each into its render target;
//   2. clear; opaque meshes (instanced, culled to the view); the gradient sky where nothing was drawn;
//   3. blob shadows, world quads, see-through meshes, trails, billboards (premultiplied blending);
//   4. the UI, in list order, batched.
// Steady frames allocate nothing: every per-frame list and GPU stream is kept and only grows.
#include <vector>

#include "platform/backend/gles/GlesEffectsPass.h"
#include "platform/backend/gles/GlesMeshPass.h"
#include "platform/backend/gles/GlesSkyPass.h"
#include "platform/backend/gles/GlesStreamPool.h"
#include "platform/backend/gles/GlesTextures.h"
#include "platform/backend/gles/GlesUiPass.h"
#include "platform/graphics/MeshLibrary.h"
#include "platform/graphics/Renderer.h"

namespace engine {

class GlesRenderer final : public Renderer {
public:
    GlesRenderer();
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // Call with a GLES 3.0 (or WebGL2) context current; the library must outlive the renderer, and the
    // context must still be current when the renderer is destroyed. False (with the reason in the error
    // log) when a shader does not build: Draw then draws nothing.
    bool Init(const MeshLibrary& meshes);
    // Init a piece at a time, for a program that spreads its start-up over frames: the first call starts
    // compiling every shader and returns at once; each later one builds a pass (the meshes, the sky, the
    // effects, the UI), or returns false at once while the driver says its shaders are still compiling.
    // The program may do other work between the first call and the next. Call until it returns true, then
    // Ready() tells whether every pass built.
    bool InitStep(const MeshLibrary& meshes);
    // The context compiles shaders in the background and says when they are done
    // (KHR_parallel_shader_compile enabled): InitStep then waits for them instead of the driver.
    static void UseParallelShaderCompile(bool on);
    bool Ready() const { return ready_; }
    // Sends each frame's opaque meshes to the driver in parts (see GlesMeshPass::SetDrawInParts). Init
    // turns it on when the driver names itself a software rasteriser; the picture is the same either way.
    void SetDrawInParts(bool on) { meshPass_.SetDrawInParts(on); }
    bool DrawsInParts() const { return meshPass_.DrawsInParts(); }
    size_t MeshGpuBytes() const { return meshPass_.GpuBytes(); }  // the meshes' vertices and indices
    // True for the GL_RENDERER strings of the software rasterisers that draw on threads of their own.
    static bool IsSoftwareRasteriser(const char* renderer);

    void Draw(const RenderFrame& frame) override;
    // All that drawing `frame` does on the device (its meshes and textures sent, every program it needs
    // used once), with only the bottom left pixel drawn: a warm-up under a loading screen, which a software
    // device then does not spend filling the whole screen for.
    void Prepare(const RenderFrame& frame);
    TextureId CreateTexture(int width, int height, int channels, const uint8_t* pixels, bool linearFilter) override;
    bool UpdateTexture(TextureId id, const uint8_t* pixels) override;
    bool UpdateTextureRegion(TextureId id, int x, int y, int width, int height, const uint8_t* pixels) override;
    TextureId CreateRenderTarget(int width, int height) override;
    void DestroyTexture(TextureId id) override;
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;
    RenderStats Stats() const override { return stats_; }

private:
    void DrawOffscreen(const OffscreenView& view);
    // frame: the main view's extras (shadows, quads, trails, billboards); null for offscreen views.
    void DrawScene(const GlesView& view, const Color& clearColor, const RenderFrame* frame,
                   const std::vector<MeshInstance>& meshes);

    static constexpr int kInitSteps = 5;
    // Frames InitStep waits for background compiles before it builds anyway (and so waits on the driver).
    static constexpr int kMaxCompileWaits = 120;
    int compileWaits_ = 0;
    int initStep_ = 0;
    bool ready_ = false;
    bool unseen_ = false;  // in Prepare: the screen's picture is drawn into one pixel only
    GlesTextures textures_;
    GlesStreamPool streams_;
    GlesMeshPass meshPass_;
    GlesSkyPass skyPass_;
    GlesEffectsPass effectsPass_;
    GlesUiPass uiPass_;
    RenderStats stats_;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace engine

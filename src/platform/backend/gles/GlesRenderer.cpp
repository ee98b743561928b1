#include "platform/backend/gles/GlesRenderer.h"

#include <string>

#include "platform/Log.h"

namespace engine {
namespace {

const char* GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "?";
}

}  // namespace

GlesRenderer::GlesRenderer() = default;
GlesRenderer::~GlesRenderer() = default;

bool GlesRenderer::IsSoftwareRasteriser(const char* renderer) {
    const std::string name = renderer ? renderer : "";
    for (const char* known : {"llvmpipe", "softpipe", "SwiftShader"})
        if (name.find(known) != std::string::npos) return true;
    return false;
}

void GlesRenderer::UseParallelShaderCompile(bool on) { GlesProgram::UseParallelCompile(on); }

bool GlesRenderer::Init(const MeshLibrary& meshes) {
    while (!InitStep(meshes)) {
    }
    return ready_;
}

bool GlesRenderer::InitStep(const MeshLibrary& meshes) {
    if (initStep_ >= kInitSteps) return true;
    if (initStep_ > 0 && !GlesProgram::PreparedDone() && compileWaits_++ < kMaxCompileWaits) return false;
    bool built = true;
    switch (initStep_++) {
        case 0:
            GlesMeshPass::PrepareShaders();
            GlesSkyPass::PrepareShaders();
            GlesEffectsPass::PrepareShaders();
            GlesUiPass::PrepareShaders();
            break;
        case 1: textures_.Init(); built = meshPass_.Init(meshes); break;
        case 2: built = skyPass_.Init(); break;
        case 3: built = effectsPass_.Init(streams_); break;
        default: built = uiPass_.Init(streams_); break;
    }
    if (built && initStep_ < kInitSteps) return false;
    initStep_ = kInitSteps;  // a pass that did not build ends it
    GlesProgram::DiscardPrepared();
    ready_ = built;
    if (ready_) {
        meshPass_.SetDrawInParts(IsSoftwareRasteriser(GlString(GL_RENDERER)));
        Log::Info(std::string("renderer: ") + GlString(GL_VERSION) + ", " + GlString(GL_RENDERER) +
                  (meshPass_.DrawsInParts() ? " (meshes sent in parts)" : ""));
    } else {
        Log::Error("renderer: not ready, nothing will be drawn");
    }
    return true;
}

void GlesRenderer::Draw(const RenderFrame& frame) {
    stats_ = RenderStats{};
    if (!ready_ || frame.widthPixels <= 0 || frame.heightPixels <= 0) return;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    streams_.BeginFrame();

    // Render targets are drawn whole even when preparing: they are the picture a later frame shows.
    for (const OffscreenView& view : frame.offscreen) DrawOffscreen(view);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.widthPixels, frame.heightPixels);
    if (unseen_) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
    }
    lastWidth_ = frame.widthPixels;
    lastHeight_ = frame.heightPixels;
    GlesView view = GlesView::Make(frame.camera, frame.environment, frame.widthPixels, frame.heightPixels, false);
    DrawScene(view, frame.camera.clearColor, &frame, frame.meshes);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    uiPass_.Draw(frame.ui, frame.widthPixels, frame.heightPixels, textures_, stats_);

    // Leave the state as a caller drawing after us would expect it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
}

void GlesRenderer::Prepare(const RenderFrame& frame) {
    unseen_ = true;
    Draw(frame);
    unseen_ = false;
}

void GlesRenderer::DrawOffscreen(const OffscreenView& offscreen) {
    if (!textures_.ResizeRenderTarget(offscreen.target, offscreen.width, offscreen.height)) return;
    const GlesTextures::Texture* target = textures_.Find(offscreen.target);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glViewport(0, 0, target->width, target->height);
    // Drawn upside down, so that the target's first row is the picture's top like every other texture.
    GlesView view = GlesView::Make(offscreen.camera, offscreen.environment, target->width, target->height, true);
    DrawScene(view, offscreen.camera.clearColor, nullptr, offscreen.meshes);
}

void GlesRenderer::DrawScene(const GlesView& view, const Color& clearColor, const RenderFrame* frame,
                             const std::vector<MeshInstance>& meshes) {
    const RenderEnvironment& env = *view.environment;
    // The window is always opaque; a render target keeps the clear colour's alpha (premultiplied).
    Color clear = env.skyEnabled ? Color(Vec3(env.skyHorizon), 1) : clearColor;
    float alpha = frame ? 1.0f : clear.a;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r * alpha, clear.g * alpha, clear.b * alpha, alpha);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glStencilMask(0xFF);
    // Stencil too, though unused: depth and stencil usually share their words, and clearing both is a
    // plain fill where depth alone would have to keep the stencil bits.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The window's alpha stays 1: a browser would otherwise let the page show through the canvas.
    // Render targets keep theirs, so a UI preview can stand on a transparent background.
    if (frame) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    meshPass_.Prepare(view, meshes, stats_);
    glEnable(GL_DEPTH_TEST);
    // The sky fills the pixels nothing else covers, from the far plane. Sent in parts, it goes first,
    // under everything (depth untouched): its pixels are then filled while the meshes are still being
    // set up, rather than after them, at the end of the frame.
    const bool skyFirst = env.skyEnabled && meshPass_.DrawsInParts();
    if (skyFirst) {
        glDepthMask(GL_FALSE);
        skyPass_.Draw(view, stats_);
        glDepthMask(GL_TRUE);
    }
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind clockwise seen from outside (left-handed world); the flipped view mirrors that.
    glFrontFace(view.flipY ? GL_CCW : GL_CW);
    meshPass_.DrawOpaque(view, textures_, stats_);

    glDepthMask(GL_FALSE);
    if (env.skyEnabled && !skyFirst) skyPass_.Draw(view, stats_);

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (frame) {
        glDisable(GL_CULL_FACE);
        effectsPass_.DrawShadows(view, frame->shadows, stats_);
        effectsPass_.DrawWorldQuads(view, frame->worldQuads, textures_, stats_);
        glEnable(GL_CULL_FACE);
    }
    meshPass_.DrawTransparent(view, textures_, stats_);
    glDisable(GL_CULL_FACE);
    if (frame) {
        effectsPass_.DrawTrails(view, frame->trails, stats_);
        effectsPass_.DrawBillboards(view, frame->billboards, textures_, stats_);
    }
    glDepthMask(GL_TRUE);
}

TextureId GlesRenderer::CreateTexture(int width, int height, int channels, const uint8_t* pixels, bool linearFilter) {
    return textures_.Create(width, height, channels, pixels, linearFilter);
}

bool GlesRenderer::UpdateTexture(TextureId id, const uint8_t* pixels) {
    const GlesTextures::Texture* texture = textures_.Find(id);
    return texture && textures_.Update(id, 0, 0, texture->width, texture->height, pixels);
}

bool GlesRenderer::UpdateTextureRegion(TextureId id, int x, int y, int width, int height, const uint8_t* pixels) {
    return textures_.Update(id, x, y, width, height, pixels);
}

TextureId GlesRenderer::CreateRenderTarget(int width, int height) { return textures_.CreateRenderTarget(width, height); }

void GlesRenderer::DestroyTexture(TextureId id) { textures_.Destroy(id); }

bool GlesRenderer::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
    if (!ready_ || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > lastWidth_ || y + height > lastHeight_)
        return false;
    rgba.resize(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine

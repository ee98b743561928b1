#pragma once
// The device renderer as the engine sees it: it draws one RenderFrame and owns the textures the frame
// refers to. The GLES backend implements it for desktop and web; a headless build needs none.
//
// Texture pixels: rows top first (the image's first row is its top, texture v = 0), tightly packed, 8 bits
// per channel, straight (not premultiplied) alpha. Channels: 1 (a coverage or distance atlas: sampled as
// white with that alpha), 3 (opaque RGB) or 4 (RGBA). Textures tile (repeat) outside [0, 1].
#include <cstdint>
#include <vector>

#include "platform/graphics/RenderFrame.h"

namespace engine {

struct RenderStats {  // of the last Draw
    int drawCalls = 0;
    int triangles = 0;
    int meshInstances = 0;    // drawn, after culling
    int culledInstances = 0;  // outside the view
    int uiQuads = 0;
    int uiBatches = 0;
    int flushes = 0;  // sent to the driver in parts before the end of the frame
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void Draw(const RenderFrame& frame) = 0;

    // 0 when the size or channel count is invalid (with a warning). pixels may be null: starts transparent.
    virtual TextureId CreateTexture(int width, int height, int channels, const uint8_t* pixels, bool linearFilter) = 0;
    // New pixels for the whole texture, or for a rectangle of it (x, y from its top-left, in pixels); the
    // channel count is the texture's own. False for an unknown id, a render target or a rectangle outside.
    virtual bool UpdateTexture(TextureId id, const uint8_t* pixels) = 0;
    virtual bool UpdateTextureRegion(TextureId id, int x, int y, int width, int height, const uint8_t* pixels) = 0;
    // A texture that OffscreenViews draw into: RGBA with premultiplied alpha, transparent until drawn.
    virtual TextureId CreateRenderTarget(int width, int height) = 0;
    virtual void DestroyTexture(TextureId id) = 0;  // unknown ids are ignored; the id is never handed out again

    // The last drawn frame's pixels (call before the buffers are swapped): RGBA8, rows bottom first as the
    // GPU returns them, origin at the bottom left. False when nothing can be read.
    virtual bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) = 0;

    virtual RenderStats Stats() const = 0;
};

}  // namespace engine

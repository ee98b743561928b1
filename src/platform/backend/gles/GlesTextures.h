#pragma once
// The texture table behind TextureId: uploaded images and offscreen render targets. Colour textures are
// stored premultiplied (the renderer blends premultiplied), one-channel textures as they are.
#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/graphics/RenderFrame.h"

namespace engine {

class GlesTextures {
public:
    struct Texture {
        GLuint handle = 0;
        int width = 0, height = 0;
        int channels = 0;
        bool renderTarget = false;
        GLuint framebuffer = 0, depth = 0;  // render targets only
    };

    GlesTextures() = default;
    ~GlesTextures();
    GlesTextures(const GlesTextures&) = delete;
    GlesTextures& operator=(const GlesTextures&) = delete;

    void Init();  // the plain white texture that stands for id 0
    TextureId Create(int width, int height, int channels, const uint8_t* pixels, bool linearFilter);
    bool Update(TextureId id, int x, int y, int width, int height, const uint8_t* pixels);
    TextureId CreateRenderTarget(int width, int height);
    bool ResizeRenderTarget(TextureId id, int width, int height);
    void Destroy(TextureId id);

    const Texture* Find(TextureId id) const;  // nullptr for 0, unknown and destroyed ids
    GLuint HandleOrWhite(TextureId id) const;
    GLuint White() const { return white_; }

private:
    bool AllocateTarget(Texture& texture, int width, int height);
    void Release(Texture& texture);

    std::vector<Texture> textures_{1};  // index = id; slot 0 unused
    std::vector<uint8_t> scratch_;      // premultiplied copies, reused
    GLuint white_ = 0;
    int maxSize_ = 2048;                // what every GLES 3.0 device offers; Init asks the real one
};

}  // namespace engine

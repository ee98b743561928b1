#pragma once
// Per-draw vertex data (instances, UI quads, ribbons) goes into buffers of its own, each draw's data
// starting at offset 0. Pointing attributes at varying offsets inside one big buffer would be simpler,
// but software rasterisers key their compiled vertex fetch on those offsets and recompile as the
// offsets change from frame to frame. The buffers are kept and reused in order every frame, orphaned
// before each write so that the GPU can still read last frame's data.
#include <GLES3/gl3.h>

#include <cstddef>
#include <vector>

namespace engine {

class GlesStreamPool {
public:
    GlesStreamPool() = default;
    ~GlesStreamPool();
    GlesStreamPool(const GlesStreamPool&) = delete;
    GlesStreamPool& operator=(const GlesStreamPool&) = delete;

    void BeginFrame() { next_ = 0; }
    // Copies the data into the next buffer and leaves it bound to GL_ARRAY_BUFFER.
    GLuint Upload(const void* data, size_t bytes);

private:
    struct Buffer {
        GLuint name = 0;
        size_t capacity = 0;
    };
    std::vector<Buffer> buffers_;
    size_t next_ = 0;
};

}  // namespace engine

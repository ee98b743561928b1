#pragma once
// Quads drawn without instancing. A software WebGL runs its whole vertex pipeline once per instance of
// an instanced draw, which for a frame's hundreds of shadows, sprites and UI quads cost more than
// drawing them. Instead each quad's data is written out once for each of its four corners, after the
// corner, and the quads are drawn as indexed triangles from one shared index buffer: the same shaders
// read the same attributes, now per vertex.
#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class GlesQuadIndices {
public:
    static constexpr size_t kMaxQuads = 16384;  // a draw's, within 16-bit indices

    GlesQuadIndices() = default;
    ~GlesQuadIndices();
    GlesQuadIndices(const GlesQuadIndices&) = delete;
    GlesQuadIndices& operator=(const GlesQuadIndices&) = delete;

    void Init();
    // Binds the indices to GL_ELEMENT_ARRAY_BUFFER: call with a vertex array bound, which keeps them.
    void Bind() const;
    // Draws `quads` (at most kMaxQuads) from the bound vertex array's corners 0 .. 4 * quads - 1.
    static void Draw(size_t quads);

private:
    GLuint buffer_ = 0;
};

// Writes `quads` quads of `bytesPerQuad` bytes each from `perQuad` into `out` (replacing it): for each
// quad its four corners in triangle-strip order (x, y floats from `corners`) each followed by the quad's
// bytes. A vertex is then 8 + bytesPerQuad bytes; the quad's attributes sit 8 bytes further on than in
// `perQuad`.
void ExpandQuads(const void* perQuad, size_t quads, size_t bytesPerQuad, const float (&corners)[8],
                 std::vector<unsigned char>& out);

constexpr size_t kQuadCornerBytes = 2 * sizeof(float);

}  // namespace engine

/*
 * Builds one fixed index buffer for quads of four vertices each, and writes the vertex data those
 * indices expect. Init has to run before Bind, and Draw then finds the indices through whichever
 * vertex array was bound when Bind was called.
 */
#include "platform/backend/gles/GlesQuads.h"

#include <cstring>

namespace engine {

GlesQuadIndices::~GlesQuadIndices() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void GlesQuadIndices::Init() {
    // Corners 0 1 2 3 in strip order: triangles 0 1 2 and 2 1 3, which keep the strip's winding.
    std::vector<uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        const uint16_t a = uint16_t(q * 4);
        // Quad 1 has a = 4 and gives 4 5 6 and 6 5 7.
        indices.insert(indices.end(), {a, uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 2), uint16_t(a + 1), uint16_t(a + 3)});
    }
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GlesQuadIndices::Bind() const { glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer_); }

void GlesQuadIndices::Draw(size_t quads) {
    // The null pointer is byte offset 0 into the bound index buffer, so drawing starts at quad 0.
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT, nullptr);
}

void ExpandQuads(const void* perQuad, size_t quads, size_t bytesPerQuad, const float (&corners)[8],
                 std::vector<unsigned char>& out) {
    // With 24 bytes per quad a vertex takes 32 bytes and a quad 128, its own 24 repeated at each
    // corner.
    const size_t stride = kQuadCornerBytes + bytesPerQuad;
    out.resize(quads * 4 * stride);
    const unsigned char* in = static_cast<const unsigned char*>(perQuad);
    unsigned char* vertex = out.data();
    for (size_t q = 0; q < quads; ++q, in += bytesPerQuad) {
        for (int c = 0; c < 4; ++c, vertex += stride) {
            std::memcpy(vertex, &corners[c * 2], kQuadCornerBytes);
            std::memcpy(vertex + kQuadCornerBytes, in, bytesPerQuad);
        }
    }
}

}  // namespace engine

/*
 * Draws the gradient sky as a coarse grid in screen coordinates, with the colours worked out at
 * its vertices. PrepareShaders may run first to get the compile going; Init then builds the
 * program, looks up its uniforms and puts the grid into static buffers, so that Draw sends just
 * the view's matrix, colours and light. Draw needs an Init that returned true, and the GL context
 * must be current for all of this, destruction included.
 */
#include "platform/backend/gles/GlesSkyPass.h"

#include <cstdint>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gles/GlesShaders.h"

namespace engine {

GlesSkyPass::~GlesSkyPass() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void GlesSkyPass::PrepareShaders() { GlesProgram::Prepare(GlesShaders::kSkyVertex, GlesShaders::kSkyFragment); }

bool GlesSkyPass::Init() {
    // A failed build returns before any GL object is made, so the names stay 0 and the destructor
    // skips them.
    if (!program_.Build("sky", GlesShaders::kSkyVertex, GlesShaders::kSkyFragment)) return false;
    uInverseViewProjection_ = program_.Uniform("uInverseViewProjection");
    uTop_ = program_.Uniform("uTop");
    uHorizon_ = program_.Uniform("uHorizon");
    uBottom_ = program_.Uniform("uBottom");
    uToSun_ = program_.Uniform("uToSun");
    uSunColor_ = program_.Uniform("uSunColor");
    // Rows close enough for the gradient's curve, a few columns for a tilted horizon (camera roll).
    constexpr int kColumns = 6, kRows = 24;
    std::vector<float> corners;
    for (int row = 0; row <= kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column) {
            corners.push_back(-1.0f + 2.0f * float(column) / kColumns);
            corners.push_back(-1.0f + 2.0f * float(row) / kRows);
        }
    }
    std::vector<uint16_t> indices;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Row 0 is the bottom of the screen: a and b are the cell's lower corners, c and d the
            // upper ones. The first cell has 0, 1, 7 and 8, giving triangles 0, 1, 8 and 0, 8, 7.
            // The highest index is 7 * 25 - 1 = 174, well within 16 bits.
            uint16_t a = uint16_t(row * (kColumns + 1) + column), b = uint16_t(a + 1);
            uint16_t c = uint16_t(a + kColumns + 1), d = uint16_t(c + 1);
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    }
    indexCount_ = GLsizei(indices.size());
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners.size() * sizeof(float)), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    // The vertex array remembers the index buffer, so it is unbound while that buffer is still
    // bound; unbinding the buffer first would leave Draw without indices.
    glBindVertexArray(0);
    return true;
}

void GlesSkyPass::Draw(const GlesView& view, RenderStats& stats) {
    const RenderEnvironment& env = *view.environment;
    program_.Use();
    glUniformMatrix4fv(uInverseViewProjection_, 1, GL_FALSE, glm::value_ptr(view.inverseRotationProjection));
    glUniform3fv(uTop_, 1, glm::value_ptr(Vec3(env.skyTop)));
    glUniform3fv(uHorizon_, 1, glm::value_ptr(Vec3(env.skyHorizon)));
    glUniform3fv(uBottom_, 1, glm::value_ptr(Vec3(env.skyBottom)));
    glUniform3fv(uToSun_, 1, glm::value_ptr(view.toLight));
    glUniform3fv(uSunColor_, 1, glm::value_ptr(view.lightColor));
    // The grid's depth is exactly 1, the same as a depth buffer cleared to the default, so GL_LESS
    // would reject the whole sky.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // its winding is fixed on screen, whichever way the view faces count
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    ++stats.drawCalls;
    stats.triangles += indexCount_ / 3;
}

}  // namespace engine

/*
 * Turns lists of shadows, world quads, trails and billboards into vertex data on the CPU and draws
 * them. Init has to succeed before the draw methods run, as it builds the programs, the shared
 * quad indices and the vertex arrays. Each draw method refills scratch_ with floats; the quad
 * kinds then pass it to DrawQuads, which expands it into corners_ and uploads that through
 * streams_, while trails upload scratch_ directly as triangles. Since scratch_ is shared, a draw
 * method must finish with it before another starts. Blending and depth state are not set here, so
 * the caller has to set them up.
 */
#include "platform/backend/gles/GlesEffectsPass.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gles/GlesShaders.h"

namespace engine {
namespace {

// These counts are the layout contract between the code that fills scratch_ and the attribute
// offsets given to GL. A value added to a row must be added to its count and its attributes too.
constexpr int kShadowFloats = 5;       // ground point, radius, opacity
constexpr int kBillboardFloats = 16;   // position + additive, size + rotation, colour, uv rect
// 16 for the matrix, 4 for the colour, 4 for the uv rect and 1 for the additive flag.
constexpr int kWorldQuadFloats = 25;   // model, colour, uv rect, additive
constexpr int kTrailFloats = 8;        // position, colour, across
// Shadows are tinted a little towards blue rather than plain black, as shade under a blue sky is.
const Vec3 kShadowColor{0.03f, 0.04f, 0.10f};

// With a vertex buffer bound, GL takes the pointer argument of an attribute as a byte offset into
// that buffer, so the number is passed as a pointer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The unit quad's corners, -0.5 .. 0.5, in triangle-strip order.
constexpr float kCorners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};

// Points `count` vec4 attributes from `first` on at consecutive vec4s of the bound buffer, after the corner.
void Vec4Attributes(GLuint first, GLuint count, GLsizei stride) {
    // Each attribute starts 16 bytes after the one before: k = 2 begins 32 bytes past the corner.
    for (GLuint k = 0; k < count; ++k)
        glVertexAttribPointer(first + k, 4, GL_FLOAT, GL_FALSE, stride, Offset(kQuadCornerBytes + k * 4 * sizeof(float)));
}

void Push(std::vector<float>& out, const Vec4& v) { out.insert(out.end(), {v.x, v.y, v.z, v.w}); }

}  // namespace

// Needs the GL context to be current. Arrays that Init never reached are still 0 and are skipped.
GlesEffectsPass::~GlesEffectsPass() {
    for (GLuint* array : {&shadowArray_, &billboardArray_, &worldQuadArray_, &trailArray_})
        if (*array) glDeleteVertexArrays(1, array);
}

namespace {
// The sprite programs, in the order of GlesEffectsPass::Init.
struct Sprite {
    const char* name;
    const char* vertexSource;
    bool round;  // soft round sprites (billboards' puffs, trails) rather than the texture's own shape
};
// The row order must match the `sprites` list in Init, which pairs the two by index. The assertion
// there compares the lengths but not the order.
const Sprite kSprites[] = {{"round billboard", GlesShaders::kBillboardVertex, true},
                           {"billboard", GlesShaders::kBillboardVertex, false},
                           {"world quad", GlesShaders::kWorldQuadVertex, false},
                           {"trail", GlesShaders::kTrailVertex, true}};
const char* SpriteDefines(bool round) { return round ? "#define ROUND\n" : ""; }
}  // namespace

// Goes through the same table and defines as Init, so that what is prepared is what gets built
// later.
void GlesEffectsPass::PrepareShaders() {
    GlesProgram::Prepare(GlesShaders::kShadowVertex, GlesShaders::kShadowFragment);
    for (const Sprite& s : kSprites) GlesProgram::Prepare(s.vertexSource, GlesShaders::kSpriteFragment, SpriteDefines(s.round));
}

// Looks the uniforms up once, after the build. The variants share one fragment source but differ
// in vertex source and defines, so a program may lack some of these uniforms; a negative location
// marks that.
bool GlesEffectsPass::SpriteProgram::Build(const char* name, const char* vertexSource, bool round) {
    if (!program.Build(name, vertexSource, GlesShaders::kSpriteFragment, SpriteDefines(round))) return false;
    uViewProjection = program.Uniform("uViewProjection");
    uCameraRight = program.Uniform("uCameraRight");
    uCameraUp = program.Uniform("uCameraUp");
    uTexture = program.Uniform("uTexture");
    uSingleChannel = program.Uniform("uSingleChannel");
    uFogColor = program.Uniform("uFogColor");
    uFogPlane = program.Uniform("uFogPlane");
    return true;
}

void GlesEffectsPass::SpriteProgram::Use(const GlesView& view) const {
    // Must come first, because glUniform calls write to the program in use.
    program.Use();
    glUniformMatrix4fv(uViewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    if (uCameraRight >= 0) glUniform3fv(uCameraRight, 1, glm::value_ptr(view.cameraRight));
    if (uCameraUp >= 0) glUniform3fv(uCameraUp, 1, glm::value_ptr(view.cameraUp));
    if (uTexture >= 0) glUniform1i(uTexture, 0);
    glUniform3fv(uFogColor, 1, glm::value_ptr(view.fogColor));
    glUniform4fv(uFogPlane, 1, glm::value_ptr(view.fogPlane));
}

// Keeps a pointer to the pool, which therefore has to outlive the drawing. Returns false at the
// first program that does not build, before the vertex arrays exist.
bool GlesEffectsPass::Init(GlesStreamPool& streams) {
    streams_ = &streams;
    if (!shadowProgram_.Build("shadow", GlesShaders::kShadowVertex, GlesShaders::kShadowFragment)) return false;
    uShadowViewProjection_ = shadowProgram_.Uniform("uViewProjection");
    uShadowFogPlane_ = shadowProgram_.Uniform("uFogPlane");
    uShadowColor_ = shadowProgram_.Uniform("uShadowColor");
    SpriteProgram* sprites[] = {&roundBillboardProgram_, &billboardProgram_, &worldQuadProgram_, &trailProgram_};
    static_assert(std::size(sprites) == std::size(kSprites));
    for (size_t i = 0; i < std::size(kSprites); ++i)
        if (!sprites[i]->Build(kSprites[i].name, kSprites[i].vertexSource, kSprites[i].round)) return false;

    // Has to precede the arrays below, which bind these indices.
    quadIndices_.Init();
    // Quads: the corner and the quad's own attributes per vertex, from the stream buffer of each draw;
    // the indices shared.
    auto quadArray = [&](GLuint& array, GLuint quadAttributes) {
        glGenVertexArrays(1, &array);
        glBindVertexArray(array);
        // The bound is inclusive because location 0 is the corner: 2 quad attributes enable
        // locations 0, 1 and 2.
        for (GLuint location = 0; location <= quadAttributes; ++location) glEnableVertexAttribArray(location);
        // The index buffer binding is stored in the vertex array, so it is needed just once. The
        // attribute pointers are left to each draw, since they depend on the buffer the data was
        // streamed into.
        quadIndices_.Bind();
    };
    // The second argument counts attributes, not floats: a vec4 and a float for shadows, four
    // vec4s for billboards, six vec4s and a float for world quads.
    quadArray(shadowArray_, 2);
    quadArray(billboardArray_, 4);
    quadArray(worldQuadArray_, 7);
    // Trails are drawn without indices, so this array gets no index buffer; its three attributes
    // are position, colour and the place across the ribbon.
    glGenVertexArrays(1, &trailArray_);
    glBindVertexArray(trailArray_);
    for (GLuint location = 0; location < 3; ++location) glEnableVertexAttribArray(location);
    glBindVertexArray(0);
    return true;
}

// The given program must already be in use, as the uniform is written to whichever program is
// current. A texture that is not found counts as having more than one channel, which suits the
// white one bound for it.
void GlesEffectsPass::BindTexture(const SpriteProgram& program, const GlesTextures& textures, TextureId id) const {
    const GlesTextures::Texture* texture = textures.Find(id);
    glUniform1f(program.uSingleChannel, texture && texture->channels == 1 ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->handle : textures.White());
}

// The caller has the vertex array bound and the program in use. `floats` must equal the row length
// behind `data`, because it steps through the source and also sets the stride.
template <typename Point>
void GlesEffectsPass::DrawQuads(const float* data, size_t quads, size_t floats, Point point, RenderStats& stats) {
    const GLsizei stride = GLsizei(kQuadCornerBytes + floats * sizeof(float));
    // The shared indices reach kMaxQuads quads, so longer lists are cut into several uploads and
    // draws; the last one takes the remainder.
    for (size_t start = 0; start < quads; start += GlesQuadIndices::kMaxQuads) {
        const size_t count = std::min(quads - start, GlesQuadIndices::kMaxQuads);
        ExpandQuads(data + start * floats, count, floats * sizeof(float), kCorners, corners_);
        streams_->Upload(corners_.data(), corners_.size());
        // GL ties an attribute to the buffer bound at the time of this call, so the pointers are
        // set again after each upload.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(0));
        point(stride);
        GlesQuadIndices::Draw(count);
        ++stats.drawCalls;
        stats.triangles += 2 * int(count);
    }
}

// Filters on the CPU first, so that a view without visible shadows changes no GL state.
void GlesEffectsPass::DrawShadows(const GlesView& view, const std::vector<BlobShadow>& shadows, RenderStats& stats) {
    scratch_.clear();
    int count = 0;
    for (const BlobShadow& s : shadows) {
        if (s.radius <= 0 || s.opacity <= 0 || !view.SphereVisible(s.position, s.radius)) continue;
        // Opacity above 1 is clamped here; zero and below was skipped above.
        scratch_.insert(scratch_.end(), {s.position.x, s.position.y, s.position.z, s.radius, std::min(s.opacity, 1.0f)});
        ++count;
    }
    if (count == 0) return;
    glBindVertexArray(shadowArray_);
    shadowProgram_.Use();
    glUniformMatrix4fv(uShadowViewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform4fv(uShadowFogPlane_, 1, glm::value_ptr(view.fogPlane));
    glUniform3fv(uShadowColor_, 1, glm::value_ptr(kShadowColor));
    // Pulled towards the camera a little, so that they never fight with the ground they lie on.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    DrawQuads(scratch_.data(), size_t(count), kShadowFloats, [](GLsizei stride) {
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(kQuadCornerBytes));
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, Offset(kQuadCornerBytes + 4 * sizeof(float)));
    }, stats);
    glBindVertexArray(0);
    // Switched off again so that later draws keep their true depth.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Nothing is culled or skipped here, so row i of scratch_ is always quads[i], and the runs below
// can use one index for both.
void GlesEffectsPass::DrawWorldQuads(const GlesView& view, const std::vector<WorldQuad>& quads,
                                     const GlesTextures& textures, RenderStats& stats) {
    if (quads.empty()) return;
    scratch_.clear();
    for (const WorldQuad& q : quads) {
        const float* m = glm::value_ptr(q.model);
        scratch_.insert(scratch_.end(), m, m + 16);
        Push(scratch_, q.color);
        Push(scratch_, q.uvRect);
        scratch_.push_back(q.additive ? 1.0f : 0.0f);
    }
    worldQuadProgram_.Use(view);
    glBindVertexArray(worldQuadArray_);
    // In list order (skid marks are laid down in order), one draw per run of one texture.
    size_t start = 0;
    while (start < quads.size()) {
        // Runs are neighbours with equal texture, and equal textures further apart are not merged,
        // as that would change the order. Textures A, A, B, A make three runs.
        size_t end = start + 1;
        while (end < quads.size() && quads[end].texture == quads[start].texture) ++end;
        BindTexture(worldQuadProgram_, textures, quads[start].texture);
        DrawQuads(&scratch_[start * kWorldQuadFloats], end - start, kWorldQuadFloats, [](GLsizei stride) {
            // Locations 1 to 4 take the matrix columns, 5 the colour and 6 the uv rect. The
            // additive flag is float 24 of the row, at location 7.
            Vec4Attributes(1, 6, stride);
            glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, stride, Offset(kQuadCornerBytes + 24 * sizeof(float)));
        }, stats);
        start = end;
    }
    glBindVertexArray(0);
}

// Builds the ribbons of the whole list into one vertex list and one draw. A trail of n points
// becomes n - 1 segments of two triangles, so 4 points give 18 vertices.
void GlesEffectsPass::DrawTrails(const GlesView& view, const std::vector<TrailStrip>& trails, RenderStats& stats) {
    scratch_.clear();
    auto vertex = [&](const Vec3& p, const Color& c, float across) {
        scratch_.insert(scratch_.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a, across});
    };
    for (const TrailStrip& trail : trails) {
        const auto& points = trail.points;
        if (points.size() < 2) continue;
        // Fallback for a first point whose own direction cannot be found.
        Vec3 previousSide = view.cameraRight;
        Vec3 leftPrev{0}, rightPrev{0};
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& point = points[i];
            // The ribbon turns about its own line to face the camera.
            Vec3 tangent = points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
            // The cross product is at right angles to both the ribbon and the line to the camera,
            // so the width is seen face on. The tangent runs between the neighbours on either
            // side; at the ends the point itself stands in for the missing one.
            Vec3 side = glm::cross(tangent, view.cameraPosition - point.position);
            float length = glm::length(side);
            // The length is close to zero when the neighbours coincide or the ribbon points
            // straight at the camera. Dividing by it would give wild or invalid values, so the
            // last usable side is kept.
            side = length > 1e-6f ? side / length : previousSide;
            previousSide = side;
            Vec3 left = point.position - side * (point.width * 0.5f);
            Vec3 right = point.position + side * (point.width * 0.5f);
            // The first point has no segment behind it and just supplies the left and right edge
            // for the next.
            if (i > 0) {
                const Color& c0 = points[i - 1].color;
                const Color& c1 = point.color;
                // Two triangles that share the edge from rightPrev to left. The last value runs
                // from -1 on the left edge to 1 on the right.
                vertex(leftPrev, c0, -1);
                vertex(rightPrev, c0, 1);
                vertex(left, c1, -1);
                vertex(left, c1, -1);
                vertex(rightPrev, c0, 1);
                vertex(right, c1, 1);
            }
            leftPrev = left;
            rightPrev = right;
        }
    }
    if (scratch_.empty()) return;
    glBindVertexArray(trailArray_);
    streams_->Upload(scratch_.data(), scratch_.size() * sizeof(float));
    const GLsizei stride = kTrailFloats * sizeof(float);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, Offset(7 * sizeof(float)));
    // The vertices are already placed facing the camera and carry no uv, so the camera axes and
    // texture that SpriteProgram::Use would set are left out.
    trailProgram_.program.Use();
    glUniformMatrix4fv(trailProgram_.uViewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(trailProgram_.uFogColor, 1, glm::value_ptr(view.fogColor));
    glUniform4fv(trailProgram_.uFogPlane, 1, glm::value_ptr(view.fogPlane));
    GLsizei vertices = GLsizei(scratch_.size() / kTrailFloats);
    glDrawArrays(GL_TRIANGLES, 0, vertices);
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.triangles += vertices / 3;
}

// Sorts small index records rather than the billboards themselves, then writes the rows in sorted
// order, so that one position addresses both order_ and scratch_.
void GlesEffectsPass::DrawBillboards(const GlesView& view, const std::vector<Billboard>& billboards,
                                     const GlesTextures& textures, RenderStats& stats) {
    order_.clear();
    for (size_t i = 0; i < billboards.size(); ++i) {
        const Billboard& b = billboards[i];
        if (b.color.a <= 0) continue;
        // Half the diagonal of a square with the longer side, rounded up, so that it covers the
        // billboard at any rotation: a size of 2 by 1 gives 1.4143.
        float radius = 0.5f * std::max(b.size.x, b.size.y) * 1.4143f;
        if (!view.SphereVisible(b.position, radius)) continue;
        // Depth is measured along the view direction, not as distance from the camera.
        order_.push_back({glm::dot(b.position - view.cameraPosition, view.cameraForward), uint32_t(i)});
    }
    if (order_.empty()) return;
    // Back to front, so that soft particles blend over each other in the right order.
    std::sort(order_.begin(), order_.end(), [](const Sorted& a, const Sorted& b) {
        // std::sort does not keep equal elements in order, so the list index settles ties and
        // billboards at one depth do not swap from frame to frame.
        return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
    });
    scratch_.clear();
    for (const Sorted& s : order_) {
        const Billboard& b = billboards[s.index];
        // The trailing 0 fills up the second vec4, as the attributes are laid out in whole vec4s.
        scratch_.insert(scratch_.end(), {b.position.x, b.position.y, b.position.z, b.additive ? 1.0f : 0.0f, b.size.x,
                                         b.size.y, b.rotation * kDeg2Rad, 0.0f});
        Push(scratch_, b.color);
        Push(scratch_, b.uvRect);
    }
    glBindVertexArray(billboardArray_);
    const SpriteProgram* current = nullptr;
    size_t start = 0;
    while (start < order_.size()) {
        // Only neighbours in depth order are joined; gathering one texture from different depths
        // would break the blending.
        TextureId texture = billboards[order_[start].index].texture;
        size_t end = start + 1;
        while (end < order_.size() && billboards[order_[end].index].texture == texture) ++end;
        // Billboards without a texture (or with one that is gone) are soft round spots.
        bool round = !textures.Find(texture);
        const SpriteProgram* program = round ? &roundBillboardProgram_ : &billboardProgram_;
        // The view's uniforms are sent when the program changes, not for every run.
        if (program != current) {
            current = program;
            program->Use(view);
        }
        // Round spots need no texture, so whatever is bound stays bound.
        if (!round) BindTexture(*program, textures, texture);
        DrawQuads(&scratch_[start * kBillboardFloats], end - start, kBillboardFloats,
                  [](GLsizei stride) { Vec4Attributes(1, 4, stride); }, stats);
        start = end;
    }
    glBindVertexArray(0);
}

}  // namespace engine

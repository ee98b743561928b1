/*
 * Draws a list of UI quads in list order with as few draws as that order allows. Draw drops quads
 * that cannot show, packs the others into instance records and groups neighbours into batches,
 * then expands each batch to corner vertices, uploads them and draws. Init must have succeeded
 * first, and the stream pool given to it must outlive the drawing because only its address is
 * kept. PrepareShaders and Init work from the same table of shader variants.
 */
#include "platform/backend/gles/GlesUiPass.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/backend/gles/GlesShaders.h"

namespace engine {
namespace {

// Half the extent of the rectangle given to quads without a clip, in pixels, so that every
// instance carries one.
constexpr float kNoClip = 1e6f;
// The quad's corners, -1 .. 1, in triangle-strip order.
constexpr float kCorners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};

// An instance attribute's offset in a vertex: after the corner.
const void* At(size_t offsetInInstance) { return reinterpret_cast<const void*>(kQuadCornerBytes + offsetInInstance); }

uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void Bytes(uint8_t* out, const Color& c) {
    out[0] = Byte(c.r);
    out[1] = Byte(c.g);
    out[2] = Byte(c.b);
    out[3] = Byte(c.a);
}

void Floats(float* out, float a, float b, float c, float d) {
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = d;
}

// Only four zeros mean "no clip". An empty rectangle elsewhere, such as (10, 10, 10, 10), still
// counts as one.
bool HasClip(const UiQuad& q) { return q.clipRect != Vec4(0, 0, 0, 0); }

// Whether anything of the quad can show: skipping the rest costs nothing and keeps batches long.
bool Visible(const UiQuad& q, int width, int height) {
    // A transparent body is not enough to drop a quad: an outline, or the shadow of a glyph, can
    // still show.
    bool body = q.color.a > 0;
    bool outline = q.outlineWidth > 0 && q.outlineColor.a > 0;
    bool shadow = q.shape == UiShape::Glyph && q.shadowColor.a > 0 && (q.shadowOffset.x != 0 || q.shadowOffset.y != 0);
    if (!body && !outline && !shadow) return false;
    if (q.fill != UiFill::None && q.fillAmount <= 0) return false;
    if (q.size.x <= 0 || q.size.y <= 0) return false;
    // A circle around the rotated quad (and its shadow), against the screen and the clip rectangle.
    float reach = 0.5f * glm::length(q.size) + std::max(std::abs(q.shadowOffset.x), std::abs(q.shadowOffset.y)) + 1;
    // A 30 by 40 quad without shadow offset has a reach of 25 + 1 = 26, so at the left screen edge
    // a centre at x = -26 is dropped and one at -25 kept. The rectangle is left, low y, right,
    // high y, and takes the place of the screen here.
    Vec4 area = HasClip(q) ? q.clipRect : Vec4(0, 0, float(width), float(height));
    return q.center.x + reach > area.x && q.center.x - reach < area.z && q.center.y + reach > area.y &&
           q.center.y - reach < area.w;
}

}  // namespace

GlesUiPass::~GlesUiPass() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

namespace {
// The order of the rows must follow the Variant enum. Init checks only their number, so swapped
// rows would compile and draw with the wrong program.
struct VariantSource {
    const char* name;
    const char* defines;
};
// By GlesUiPass::Variant: the shapes (+1 textured, +2 radial fill), text, and text with a shadow.
constexpr VariantSource kVariantSources[] = {{"ui", ""},
                                             {"ui", "#define TEXTURED\n"},
                                             {"ui", "#define RADIAL\n"},
                                             {"ui", "#define TEXTURED\n#define RADIAL\n"},
                                             {"ui text", "#define GLYPH\n"},
                                             {"ui shadowed text", "#define GLYPH\n#define GLYPH_SHADOW\n"}};
}  // namespace

void GlesUiPass::PrepareShaders() {
    for (const VariantSource& v : kVariantSources) GlesProgram::Prepare(GlesShaders::kUiVertex, GlesShaders::kUiFragment, v.defines);
}

bool GlesUiPass::Program::Build(const char* name, const char* defines) {
    if (!program.Build(name, GlesShaders::kUiVertex, GlesShaders::kUiFragment, defines)) return false;
    uViewport = program.Uniform("uViewport");
    uSingleChannel = program.Uniform("uSingleChannel");
    uTextureSize = program.Uniform("uTextureSize");
    // glUniform1i acts on the program in use. The sampler's unit is stored in the program, so Draw
    // need not set it again.
    program.Use();
    glUniform1i(program.Uniform("uTexture"), 0);
    return true;
}

bool GlesUiPass::Init(GlesStreamPool& streams) {
    streams_ = &streams;
    static_assert(std::size(kVariantSources) == kVariants);
    for (int variant = 0; variant < kVariants; ++variant)
        if (!programs_[variant].Build(kVariantSources[variant].name, kVariantSources[variant].defines)) return false;
    quadIndices_.Init();
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    // Location 0 is the corner, 1 to 5 the float vectors, 6 to 8 the colours and 9 the mode bytes.
    // The vertex array remembers that they are enabled; their pointers change with every upload
    // and are set in Draw.
    for (GLuint location = 0; location <= 9; ++location) glEnableVertexAttribArray(location);
    quadIndices_.Bind();
    glBindVertexArray(0);
    return true;
}

void GlesUiPass::Draw(const std::vector<UiQuad>& quads, int width, int height, const GlesTextures& textures,
                      RenderStats& stats) {
    instances_.clear();
    batches_.clear();
    // Starting with one empty batch lets the loop use back() without a check, and the first quad
    // fits it whatever its variant.
    batches_.emplace_back();
    for (const UiQuad& q : quads) {
        if (!Visible(q, width, height)) continue;
        const GlesTextures::Texture* texture = textures.Find(q.texture);
        // Icons and glyphs are nothing without their atlas.
        if (!texture && (q.shape == UiShape::Icon || q.shape == UiShape::Glyph)) continue;

        bool shadow = q.shape == UiShape::Glyph && q.shadowColor.a > 0 && q.shadowOffset != Vec2(0, 0);
        // A radial fill of 1 or more is the whole shape and can share a batch with unfilled ones.
        bool radial = q.fill == UiFill::Radial && q.fillAmount < 1;
        // A textured shape with a partial radial fill gets 0 + 1 + 2 = 3, the fourth row of
        // kVariantSources.
        int variant = q.shape == UiShape::Glyph ? (shadow ? kShadowedGlyphs : kGlyphs)
                                                : kShapes + (texture ? 1 : 0) + (radial ? 2 : 0);
        Batch* batch = &batches_.back();
        // Only the latest batch is considered, because overlapping quads must blend in list order.
        // Three glyph quads with textures A, B, A therefore make three batches, not two.
        bool fits = batch->count == 0 || (batch->variant == variant && (!texture || batch->texture == q.texture));
        if (!fits) {
            Batch next;
            next.first = instances_.size();
            batches_.push_back(next);
            batch = &batches_.back();
        }
        batch->variant = variant;
        if (texture) batch->texture = q.texture;

        Instance in;
        Floats(in.centerSize, q.center.x, q.center.y, q.size.x, q.size.y);
        // Without a fill the amount is sent as 1, so a quad whose fillAmount was left at 0 is
        // still drawn whole.
        Floats(in.params, q.rotation * kDeg2Rad, std::max(q.radius, 0.0f), std::max(q.outlineWidth, 0.0f),
               q.fill == UiFill::None ? 1.0f : std::clamp(q.fillAmount, 0.0f, 1.0f));
        Floats(in.uvRect, q.uvRect.x, q.uvRect.y, q.uvRect.z, q.uvRect.w);
        if (HasClip(q)) {
            Floats(in.clip, q.clipRect.x, q.clipRect.y, q.clipRect.z, q.clipRect.w);
        } else {
            Floats(in.clip, -kNoClip, -kNoClip, kNoClip, kNoClip);
        }
        Floats(in.shadow, shadow ? q.shadowOffset.x : 0, shadow ? q.shadowOffset.y : 0, std::max(q.sdfSoftness, 1e-3f),
               q.sdfEdge);
        Bytes(in.color, q.color);
        Bytes(in.outline, q.outlineColor);
        Bytes(in.shadowColor, q.shadowColor);
        in.mode[0] = uint8_t(q.shape);
        in.mode[1] = uint8_t(q.fill);
        in.mode[2] = q.fillFromEnd ? 1 : 0;
        in.mode[3] = 0;
        instances_.push_back(in);
        ++batches_.back().count;
    }
    stats.uiQuads += int(instances_.size());
    // With nothing to draw, no GL state is touched.
    if (instances_.empty()) return;

    glBindVertexArray(vertexArray_);
    glActiveTexture(GL_TEXTURE0);
    const GLsizei stride = GLsizei(kQuadCornerBytes + sizeof(Instance));
    const Program* current = nullptr;
    for (const Batch& batch : batches_) {
        if (batch.count == 0) continue;
        const Program* program = &programs_[batch.variant];
        // Uniforms are kept per program, so the viewport is set only on a switch, while the
        // texture's values are set for each batch.
        if (program != current) {
            current = program;
            program->program.Use();
            glUniform2f(program->uViewport, float(width), float(height));
        }
        const GlesTextures::Texture* texture = textures.Find(batch.texture);
        glUniform1f(program->uSingleChannel, texture && texture->channels == 1 ? 1.0f : 0.0f);
        glUniform2f(program->uTextureSize, texture ? float(texture->width) : 1.0f, texture ? float(texture->height) : 1.0f);
        glBindTexture(GL_TEXTURE_2D, textures.HandleOrWhite(batch.texture));
        // The shared index buffer covers kMaxQuads quads, so a larger batch is split: one quad
        // over the limit costs a second draw call but still counts as one batch.
        for (size_t start = 0; start < batch.count; start += GlesQuadIndices::kMaxQuads) {
            const size_t count = std::min(batch.count - start, GlesQuadIndices::kMaxQuads);
            ExpandQuads(&instances_[batch.first + start], count, sizeof(Instance), kCorners, corners_);
            // The upload must come before the pointers: glVertexAttribPointer records the buffer
            // bound at that moment, and Upload leaves its own bound.
            streams_->Upload(corners_.data(), corners_.size());
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
            // Five vectors of 16 bytes fill offsets 0 to 79 of the instance, the colours follow at
            // 80, 84 and 88, and the mode at 92. A change to Instance has to be repeated here.
            for (GLuint k = 0; k < 5; ++k)
                glVertexAttribPointer(1 + k, 4, GL_FLOAT, GL_FALSE, stride, At(k * 4 * sizeof(float)));
            for (GLuint k = 0; k < 3; ++k) glVertexAttribPointer(6 + k, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, At(80 + k * 4));
            glVertexAttribIPointer(9, 4, GL_UNSIGNED_BYTE, stride, At(92));
            GlesQuadIndices::Draw(count);
            ++stats.drawCalls;
        }
        ++stats.uiBatches;
        stats.triangles += 2 * int(batch.count);
    }
    glBindVertexArray(0);
}

}  // namespace engine

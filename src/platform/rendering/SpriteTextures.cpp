/*
 * Turns a sprite or a font into a texture id and uv rectangle, creating textures on first use and
 * returning the stored id afterwards. Shapes are computed from distance functions, and font
 * atlases are converted from distance values to coverage. The shape and font ids live in one
 * static State tied to the current device, so SetDevice has to come before the first request that
 * should yield a texture.
 */
#include "platform/rendering/SpriteTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/Renderer.h"
#include "platform/graphics/font/Font.h"
#include "platform/graphics/icons/IconAtlas.h"

namespace engine {

namespace {

constexpr int kShapeSize = 64;

struct State {
    Renderer* device = nullptr;
    TextureId plain = 0, disc = 0, ring = 0, rounded = 0;
    struct FontEntry {
        const Font* font;
        const uint8_t* pixels;  // the atlas it was made from: a reloaded font gets a new one
        TextureId texture;
    };
    std::vector<FontEntry> fonts;
};

State& Get() {
    static State state;
    return state;
}

// Signed distance in units of half the texture (negative inside), evaluated at each texel's centre and
// turned into anti-aliased coverage about one texel wide.
template <typename Distance>
TextureId MakeShape(Renderer& device, Distance distance) {
    std::vector<uint8_t> pixels(size_t(kShapeSize * kShapeSize));
    const float texel = 2.0f / kShapeSize;
    for (int y = 0; y < kShapeSize; ++y)
        for (int x = 0; x < kShapeSize; ++x) {
            // Maps texel centres to the range -1 to 1. With 64 texels a texel is 0.03125 wide, so
            // x = 0 gives -0.984375 and x = 63 gives 0.984375.
            Vec2 p{(x + 0.5f) * texel - 1, (y + 0.5f) * texel - 1};
            // A texel centre exactly on the outline gets coverage 0.5, stored as 128; half a texel
            // further in it reaches 1, half a texel further out 0.
            float coverage = Clamp01(0.5f - distance(p) / texel);
            pixels[size_t(y * kShapeSize + x)] = uint8_t(std::lround(coverage * 255));
        }
    return device.CreateTexture(kShapeSize, kShapeSize, 1, pixels.data(), true);
}

float DiscDistance(Vec2 p) { return glm::length(p) - 1; }
// The band is centred on radius 5/6 and reaches 1/6 to each side, so it covers radii 2/3 to 1 and
// its outer edge touches the texture border.
float RingDistance(Vec2 p) { return std::fabs(glm::length(p) - 5.0f / 6.0f) - 1.0f / 6.0f; }
float RoundedDistance(Vec2 p) {
    constexpr float r = 0.4f;  // a fifth of the full size
    // q is measured from an inner box of half size 0.6. At (1, 0) q is (0.4, -0.6) and the result
    // 0, on the edge; at the corner (1, 1) it is about 0.17, outside.
    Vec2 q = glm::abs(p) - Vec2(1 - r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

TextureId Lazy(TextureId& slot, float (*distance)(Vec2)) {
    State& s = Get();
    // Without a device the slot stays 0, so a call made after a device is set can still create the
    // shape.
    if (!slot && s.device) slot = MakeShape(*s.device, distance);
    return slot;
}

TextureId Plain() {
    State& s = Get();
    if (!s.plain && s.device) {
        std::vector<uint8_t> white(16, 255);
        s.plain = s.device->CreateTexture(4, 4, 1, white.data(), true);
    }
    return s.plain;
}

}  // namespace

void SpriteTextures::SetDevice(Renderer* device) {
    State& s = Get();
    // Setting the same device again must keep the ids already made, or every shape and font would
    // be created a second time.
    if (s.device == device) return;
    // Texture ids mean something only to the device that made them, so they are dropped without
    // any call on the old one.
    s = State{};
    s.device = device;
}

Renderer* SpriteTextures::device() { return Get().device; }

SpriteTextures::Resolved SpriteTextures::Resolve(const Sprite& sprite) {
    State& s = Get();
    switch (sprite.shape) {
        case SpriteShape::Texture:
            return {sprite.texture, sprite.uvRect};
        case SpriteShape::Icon:
            return {IconTexture(), IconAtlas::Get().UvRect(sprite.icon)};
        case SpriteShape::Circle:
            return {Lazy(s.disc, DiscDistance), {0, 0, 1, 1}};
        case SpriteShape::Ring:
            return {Lazy(s.ring, RingDistance), {0, 0, 1, 1}};
        case SpriteShape::RoundedRect:
            return {Lazy(s.rounded, RoundedDistance), {0, 0, 1, 1}};
        case SpriteShape::Rect:
            break;
    }
    return {Plain(), {0, 0, 1, 1}};
}

TextureId SpriteTextures::IconTexture() {
    IconAtlas& atlas = IconAtlas::Get();
    if (!atlas.Texture() && device())
        atlas.SetTexture(device()->CreateTexture(atlas.Width(), atlas.Height(), 1, atlas.Pixels().data(), true));
    return atlas.Texture();
}

TextureId SpriteTextures::WorldFontTexture(const Font& font) {
    State& s = Get();
    const std::vector<uint8_t>& field = font.AtlasPixels();
    // The upload takes its size from the atlas dimensions, so the buffer must hold exactly that
    // many bytes.
    if (!s.device || font.AtlasWidth() <= 0 || font.AtlasHeight() <= 0 ||
        field.size() != size_t(font.AtlasWidth()) * size_t(font.AtlasHeight()))
        return 0;
    for (State::FontEntry& e : s.fonts)
        if (e.font == &font) {
            if (e.pixels == field.data()) return e.texture;
            s.device->DestroyTexture(e.texture);
            // The entry is kept with texture 0 so that the loop after the upload finds it and
            // stores the new id there, leaving one entry per font.
            e = {&font, field.data(), 0};
        }
    // Texel value v lies (v - edge) * range texels from the outline: cover one texel across it.
    std::vector<uint8_t> coverage(field.size());
    const float edge = font.EdgeValue(), range = font.DistanceRange();
    for (size_t i = 0; i < field.size(); ++i) {
        // For example, with an edge of 0.5 and a range of 3, byte 102 is 0.4, lies 0.3 texels
        // outside, and becomes coverage 0.2, stored as 51.
        float distance = (float(field[i]) / 255.0f - edge) * range;
        coverage[i] = uint8_t(std::lround(Clamp01(distance + 0.5f) * 255));
    }
    TextureId id = s.device->CreateTexture(font.AtlasWidth(), font.AtlasHeight(), 1, coverage.data(), true);
    for (State::FontEntry& e : s.fonts)
        if (e.font == &font) {
            e.texture = id;
            return id;
        }
    s.fonts.push_back({&font, field.data(), id});
    return id;
}

}  // namespace engine

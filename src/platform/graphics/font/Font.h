#pragma once
// The game's text font: glyph metrics, kerning and a single-channel signed-distance-field atlas, loaded from
// the file that tools/fontgen writes at build time (data/vantorro-font.bin). Lays text out into glyph quads
// for the UI (and for text in the 3D world). Pure CPU: the simulator measures text with it too.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/graphics/RenderFrame.h"

namespace engine {

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

struct TextAlignment {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
};

// A rectangle in pixels, y up (the UI's canvas: origin at the bottom left).
struct TextBox {
    Vec2 min{0, 0};  // bottom-left corner
    Vec2 max{0, 0};  // top-right corner
};

struct TextStyle {
    float pixelSize = 32;        // the font size: pixels per em
    TextAlignment alignment;
    bool wrap = false;           // break lines at spaces to fit the box's width (a word wider than the box
                                 // is broken between letters)
    float lineSpacing = 1;       // multiplies the font's line height
    bool richText = true;        // read <color=#RRGGBB>, <size=N>, <b> tags; otherwise every character shows
    Color color{1, 1, 1, 1};     // of glyphs outside <color> tags
};

// One glyph to draw: the quad covers the glyph's whole atlas cell, distance-field margin included.
struct GlyphQuad {
    Vec2 center;            // pixels, y up
    Vec2 size;              // pixels
    Vec4 uvRect;            // u0, v0, u1, v1: (u0, v0) is the cell's top-left corner; v grows down the atlas rows
    Color color;            // the style's colour or the enclosing <color> tag's
    float pixelSize = 0;    // the font size this glyph was laid out at (a <size> tag changes it)
    uint32_t codepoint = 0; // after the '?' substitution
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;  // in reading order; spaces draw nothing and have no quad
    Vec2 size{0, 0};                // pixels: the widest line, and the lines' total height
    int lineCount = 0;
    void Clear() {
        glyphs.clear();
        size = {0, 0};
        lineCount = 0;
    }
};

class Font {
public:
    struct Glyph {
        uint32_t codepoint = 0;
        float advance = 0;           // em
        float left = 0, top = 0;     // em from the pen position and the baseline to the cell's top-left corner
        float width = 0, height = 0; // em: the cell's size (0 for glyphs that draw nothing)
        Vec4 uvRect{0, 0, 0, 0};     // see GlyphQuad::uvRect
    };

    Font();  // empty: IsLoaded() false, stand-in metrics

    // Load replaces whatever the font held. On failure the font is left empty (IsLoaded() false), one warning
    // says why, and layout still works with a plain fixed-width stand-in so that nothing downstream breaks.
    bool LoadFromFile(const std::filesystem::path& path);
    bool LoadFromMemory(const void* data, size_t bytes);
    bool IsLoaded() const { return loaded_; }

    // The shared game font, loaded on first use from DataPath() / kFileName.
    static Font& Default();
    // Where Default() looks: the folder the program sets (the web build's packaged files, an installed game),
    // else the build tree's data folder. Setting it empties the default font; its next use loads from there.
    static void SetDataPath(const std::filesystem::path& dir);
    static std::filesystem::path DataPath();
    static constexpr const char* kFileName = "vantorro-font.bin";

    // Metrics, in em: multiply by the font size in pixels.
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }      // negative
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }
    float DistanceRange() const { return distanceRange_; }  // atlas texels from value 0 to 255: UiQuad::sdfSoftness
    float EdgeValue() const { return edgeValue_; }          // 0..1: the atlas value on a glyph's outline
    float EmPixels() const { return emPixels_; }            // atlas texels per em

    // The glyph drawn for a code point: its own, or '?' when the font lacks it.
    const Glyph& GetGlyph(uint32_t codepoint) const;
    bool HasGlyph(uint32_t codepoint) const;
    float Kerning(uint32_t left, uint32_t right) const;  // em; 0 for pairs without an adjustment

    // The atlas: one byte per texel, rows from the top. Upload it once and hand the texture id back, so that
    // quads made by MakeUiQuad sample it.
    int AtlasWidth() const { return atlasWidth_; }
    int AtlasHeight() const { return atlasHeight_; }
    const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }
    void SetTexture(TextureId texture) { texture_ = texture; }
    TextureId Texture() const { return texture_; }

    // Size of the text without a box: widest line and total line height, in pixels. Same rules as Layout.
    Vec2 Measure(std::string_view utf8, float pixelSize, bool richText = true) const;
    // Lays the text out in the box. Text that does not fit overflows the box (it is never cut); the caller clips.
    TextLayout Layout(std::string_view utf8, const TextBox& box, const TextStyle& style) const;
    void Layout(std::string_view utf8, const TextBox& box, const TextStyle& style, TextLayout& out) const;  // reuses out

    // A glyph quad as a UI draw: shape Glyph, the atlas texture, the distance range and the edge value.
    UiQuad MakeUiQuad(const GlyphQuad& glyph) const;

private:
    void Reset();
    bool Parse(const unsigned char* data, size_t bytes, std::string& error);  // false leaves the font half-filled
    const Glyph* Find(uint32_t codepoint) const;

    bool loaded_ = false;
    float emPixels_ = 1;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;
    float distanceRange_ = 1;
    float edgeValue_ = 0.5f;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::vector<uint8_t> atlas_;
    std::vector<Glyph> glyphs_;                 // sorted by code point
    int16_t ascii_[128];                        // index into glyphs_ for ASCII, -1 if absent
    int fallback_ = -1;                         // index of '?'
    std::vector<uint64_t> kerningPairs_;        // (left << 32 | right), sorted
    std::vector<float> kerningAmounts_;         // em, parallel to kerningPairs_
    TextureId texture_ = 0;
    Glyph standIn_;                             // the glyph of an empty font
};

}  // namespace engine

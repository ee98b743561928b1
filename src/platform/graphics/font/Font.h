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
#include "platform/graphics/font/TextLayout.h"

namespace engine {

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
    // Where Default() looks: the folder the program sets (an installed game),
    // else the build tree's data folder. Setting it empties the default font; its next use loads from there.
    static void SetDataPath(const std::filesystem::path& dir);
    static std::filesystem::path DataPath();
    // The default font from a file the program has read itself (the web page downloads it): Default() then
    // gives this font and looks for no file. False, with the default font left empty, when it does not load.
    static bool LoadDefaultFromMemory(const void* data, size_t bytes);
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

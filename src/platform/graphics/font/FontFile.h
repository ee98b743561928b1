#pragma once
// The font file written by tools/fontgen and read by Font: one little-endian binary blob, so that the desktop
// game, the web build (fetched or embedded) and the simulator all read the same bytes.
//
//   header       kFontHeaderBytes, fields in the order of FontFileHeader
//   glyphs       glyphCount × kGlyphRecordBytes, sorted by code point
//   kerning      kerningCount × kKerningRecordBytes, sorted by (left, right)
//   atlas        pngBytes of a one-channel PNG, atlasWidth × atlasHeight, first row at the top
//
// Lengths are in em (1 em = the font size), y up from the baseline; atlas positions in atlas pixels.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::fontfile {

static_assert(std::endian::native == std::endian::little, "the font file is read and written in place as little-endian");

inline constexpr char kMagic[4] = {'V', 'T', 'F', 'N'};
inline constexpr uint32_t kVersion = 1;

struct FontFileHeader {
    uint32_t version = kVersion;
    float emPixels = 0;        // atlas pixels per em: the size the glyphs were rasterised at
    float ascent = 0;          // em above the baseline
    float descent = 0;         // em, negative: below the baseline
    float lineGap = 0;         // em
    float distanceRange = 0;   // atlas pixels from a texel value of 0 to 255
    float edgeValue = 0;       // 0..1: the texel value on the outline (inside is brighter)
    uint32_t atlasWidth = 0;
    uint32_t atlasHeight = 0;
    uint32_t glyphCount = 0;
    uint32_t kerningCount = 0;
    uint32_t pngBytes = 0;
};

struct GlyphRecord {
    uint32_t codepoint = 0;
    float advance = 0;         // em from this pen position to the next
    float left = 0;            // em from the pen to the left edge of the atlas cell
    float top = 0;             // em from the baseline up to the top edge of the atlas cell
    uint16_t x = 0, y = 0;     // atlas cell, top-left corner (atlas pixels)
    uint16_t width = 0, height = 0;  // 0 × 0 for glyphs that draw nothing (space)
};

struct KerningRecord {
    uint32_t left = 0, right = 0;  // code points
    float amount = 0;              // em added to the advance between them (negative pulls them together)
};

inline constexpr size_t kFontHeaderBytes = 4 + 12 * 4;  // magic, then twelve 4-byte fields
inline constexpr size_t kGlyphRecordBytes = 4 * 4 + 4 * 2;
inline constexpr size_t kKerningRecordBytes = 3 * 4;

// Field-by-field copies, so that struct padding never reaches the file. Callers check the lengths.
template <typename T>
inline void Put(unsigned char*& out, T value) {
    std::memcpy(out, &value, sizeof(T));
    out += sizeof(T);
}
template <typename T>
inline T Take(const unsigned char*& in) {
    T value;
    std::memcpy(&value, in, sizeof(T));
    in += sizeof(T);
    return value;
}

inline void WriteHeader(unsigned char* out, const FontFileHeader& h) {
    std::memcpy(out, kMagic, 4);
    out += 4;
    Put(out, h.version);
    Put(out, h.emPixels);
    Put(out, h.ascent);
    Put(out, h.descent);
    Put(out, h.lineGap);
    Put(out, h.distanceRange);
    Put(out, h.edgeValue);
    Put(out, h.atlasWidth);
    Put(out, h.atlasHeight);
    Put(out, h.glyphCount);
    Put(out, h.kerningCount);
    Put(out, h.pngBytes);
}

// False when the magic does not match; the fields are then left alone.
inline bool ReadHeader(const unsigned char* in, FontFileHeader& h) {
    if (std::memcmp(in, kMagic, 4) != 0) return false;
    in += 4;
    h.version = Take<uint32_t>(in);
    h.emPixels = Take<float>(in);
    h.ascent = Take<float>(in);
    h.descent = Take<float>(in);
    h.lineGap = Take<float>(in);
    h.distanceRange = Take<float>(in);
    h.edgeValue = Take<float>(in);
    h.atlasWidth = Take<uint32_t>(in);
    h.atlasHeight = Take<uint32_t>(in);
    h.glyphCount = Take<uint32_t>(in);
    h.kerningCount = Take<uint32_t>(in);
    h.pngBytes = Take<uint32_t>(in);
    return true;
}

inline void WriteGlyph(unsigned char* out, const GlyphRecord& g) {
    Put(out, g.codepoint);
    Put(out, g.advance);
    Put(out, g.left);
    Put(out, g.top);
    Put(out, g.x);
    Put(out, g.y);
    Put(out, g.width);
    Put(out, g.height);
}

inline GlyphRecord ReadGlyph(const unsigned char* in) {
    GlyphRecord g;
    g.codepoint = Take<uint32_t>(in);
    g.advance = Take<float>(in);
    g.left = Take<float>(in);
    g.top = Take<float>(in);
    g.x = Take<uint16_t>(in);
    g.y = Take<uint16_t>(in);
    g.width = Take<uint16_t>(in);
    g.height = Take<uint16_t>(in);
    return g;
}

inline void WriteKerning(unsigned char* out, const KerningRecord& k) {
    Put(out, k.left);
    Put(out, k.right);
    Put(out, k.amount);
}

inline KerningRecord ReadKerning(const unsigned char* in) {
    KerningRecord k;
    k.left = Take<uint32_t>(in);
    k.right = Take<uint32_t>(in);
    k.amount = Take<float>(in);
    return k;
}

}  // namespace engine::fontfile

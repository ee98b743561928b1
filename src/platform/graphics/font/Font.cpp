// Loading and glyph lookup; the layout half of Font is in FontLayout.cpp.
#include "platform/graphics/font/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "platform/Log.h"
#include "platform/graphics/font/FontFile.h"

// Only the PNG reader, with static linkage so that it never clashes with another user of the same header.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

#ifndef VANTORRO_DATA_DIR
// A build that defines no folder gets this relative path, which resolves against the working
// directory.
#define VANTORRO_DATA_DIR "data"
#endif

namespace engine {
namespace {

namespace ff = fontfile;

// Bounds on what a font file may ask for, so that a damaged file cannot make us allocate without limit.
constexpr uint32_t kMaxAtlasSide = 8192;
constexpr uint32_t kMaxGlyphs = 65536;
constexpr uint32_t kMaxKerningPairs = 1u << 20;

bool Finite(float v) { return std::isfinite(v); }

// Default(), SetDataPath() and LoadDefaultFromMemory() share these two variables. The flag records
// that a load was attempted, not that it succeeded.
std::filesystem::path gDataPath = VANTORRO_DATA_DIR;
bool gDefaultTried = false;

Font& DefaultInstance() {
    static Font font;
    return font;
}

}  // namespace

Font::Font() { Reset(); }

// Puts every field back to the empty state. Both loaders call it before parsing and again after a
// failure, because Parse fills the members as it goes.
void Font::Reset() {
    loaded_ = false;
    emPixels_ = 1;
    ascent_ = 0.8f;
    descent_ = -0.2f;
    lineGap_ = 0;
    distanceRange_ = 1;
    edgeValue_ = 0.5f;
    atlasWidth_ = atlasHeight_ = 0;
    atlas_.clear();
    glyphs_.clear();
    std::fill(std::begin(ascii_), std::end(ascii_), int16_t(-1));
    fallback_ = -1;
    kerningPairs_.clear();
    kerningAmounts_.clear();
    texture_ = 0;  // an upload of the old atlas must not be sampled with the new glyphs
    // Without a font every character is a blank of a typical width, so layout still gives sensible sizes.
    standIn_ = Glyph{};
    standIn_.codepoint = '?';
    standIn_.advance = 0.6f;
}

bool Font::LoadFromFile(const std::filesystem::path& path) {
    Reset();
    // Read with the C library rather than a file stream: the web build then carries no stream code.
    std::vector<unsigned char> bytes;
    // Doubles as the failure flag: while it is empty, reading has gone well and Parse may run.
    std::string error;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        unsigned char chunk[16384];
        size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
        // fread returns 0 both at the end of the file and on an error, so only ferror tells a
        // short read from a complete one.
        if (std::ferror(file)) error = "cannot read the file";
        std::fclose(file);
    } else {
        error = "cannot open the file";
    }
    // An empty file also gets here; Parse turns it down because it is shorter than a header.
    if (error.empty() && Parse(bytes.data(), bytes.size(), error)) return true;
    Reset();
    Log::Warning("font: " + path.string() + ": " + error);
    return false;
}

bool Font::LoadFromMemory(const void* data, size_t bytes) {
    Reset();
    std::string error;
    if (Parse(static_cast<const unsigned char*>(data), bytes, error)) return true;
    Reset();
    Log::Warning("font: " + error);
    return false;
}

// Checks the header, then the total length, then each record, and decodes the atlas last. Glyphs,
// kerning and atlas go straight into the members, so the caller must Reset() when this returns
// false.
bool Font::Parse(const unsigned char* base, size_t bytes, std::string& error) {
    const auto fail = [&](std::string why) {
        error = std::move(why);
        return false;
    };
    ff::FontFileHeader h;
    if (!base || bytes < ff::kFontHeaderBytes || !ff::ReadHeader(base, h)) return fail("not a font file");
    if (h.version != ff::kVersion) return fail("font file version " + std::to_string(h.version) + " is not supported");
    // The size limits come before any reserve, and the non-zero checks before the divisions by
    // emPixels and the atlas sides. A NaN edgeValue fails too, since the negated range test is
    // true for it.
    if (!Finite(h.emPixels) || h.emPixels <= 0 || h.emPixels > 4096 || !Finite(h.ascent) || !Finite(h.descent) ||
        !Finite(h.lineGap) || h.lineGap < 0 || h.ascent - h.descent <= 0 || !Finite(h.distanceRange) ||
        h.distanceRange <= 0 || !(h.edgeValue > 0 && h.edgeValue < 1) || h.atlasWidth == 0 || h.atlasHeight == 0 ||
        h.atlasWidth > kMaxAtlasSide || h.atlasHeight > kMaxAtlasSide || h.glyphCount == 0 ||
        h.glyphCount > kMaxGlyphs || h.kerningCount > kMaxKerningPairs)
        return fail("font file header out of range");
    // The loops below read records without checking lengths and rely on this exact match. With 100
    // glyphs, 10 kerning pairs and a 5000-byte image: 52 + 2400 + 120 + 5000 = 7572 bytes.
    const size_t expected = ff::kFontHeaderBytes + size_t(h.glyphCount) * ff::kGlyphRecordBytes +
                            size_t(h.kerningCount) * ff::kKerningRecordBytes + size_t(h.pngBytes);
    if (expected != bytes) return fail("font file is " + std::to_string(bytes) + " bytes, expected " + std::to_string(expected));

    const unsigned char* in = base + ff::kFontHeaderBytes;
    glyphs_.reserve(h.glyphCount);
    for (uint32_t i = 0; i < h.glyphCount; ++i, in += ff::kGlyphRecordBytes) {
        ff::GlyphRecord r = ff::ReadGlyph(in);
        // Strictly rising code points also rule out duplicates; the binary search in Find depends
        // on this order.
        bool ordered = glyphs_.empty() || r.codepoint > glyphs_.back().codepoint;
        // A cell may touch the atlas edge but not cross it: in a 512-wide atlas, x 500 with width
        // 12 passes and width 13 fails.
        bool inside = uint32_t(r.x) + r.width <= h.atlasWidth && uint32_t(r.y) + r.height <= h.atlasHeight;
        if (!ordered || !inside || !Finite(r.advance) || !Finite(r.left) || !Finite(r.top)) {
            return fail("glyph record " + std::to_string(i) + " is damaged");
        }
        Glyph g;
        g.codepoint = r.codepoint;
        g.advance = r.advance;
        g.left = r.left;
        g.top = r.top;
        // Cell sizes are stored in atlas pixels, while layout works in em: 24 pixels at 48 pixels
        // per em become 0.5.
        g.width = float(r.width) / h.emPixels;
        g.height = float(r.height) / h.emPixels;
        // Left, top, right, bottom as fractions of the atlas, with v growing downwards. A cell at
        // x 128, 64 wide, in a 512-wide atlas spans 0.25 to 0.375.
        g.uvRect = {float(r.x) / float(h.atlasWidth), float(r.y) / float(h.atlasHeight),
                    float(r.x + r.width) / float(h.atlasWidth), float(r.y + r.height) / float(h.atlasHeight)};
        glyphs_.push_back(g);
    }
    kerningPairs_.reserve(h.kerningCount);
    kerningAmounts_.reserve(h.kerningCount);
    for (uint32_t i = 0; i < h.kerningCount; ++i, in += ff::kKerningRecordBytes) {
        ff::KerningRecord k = ff::ReadKerning(in);
        // With left in the high half, comparing keys as numbers orders them by left and then by
        // right, the order that Kerning searches.
        uint64_t key = uint64_t(k.left) << 32 | k.right;
        if ((!kerningPairs_.empty() && key <= kerningPairs_.back()) || !Finite(k.amount)) {
            return fail("kerning record " + std::to_string(i) + " is damaged");
        }
        kerningPairs_.push_back(key);
        kerningAmounts_.push_back(k.amount);
    }

    int w = 0, hgt = 0, channels = 0;
    // By now the read position has passed all records and stands at the image. The final 1 asks
    // for a single channel, whatever the image holds.
    unsigned char* pixels = stbi_load_from_memory(in, int(h.pngBytes), &w, &hgt, &channels, 1);
    // The glyph rectangles were computed from the header's atlas size, so an image of another size
    // would put every one of them in the wrong place.
    if (!pixels || uint32_t(w) != h.atlasWidth || uint32_t(hgt) != h.atlasHeight) {
        stbi_image_free(pixels);
        return fail("font atlas image is damaged");
    }
    atlas_.assign(pixels, pixels + size_t(w) * size_t(hgt));
    stbi_image_free(pixels);

    for (size_t i = 0; i < glyphs_.size(); ++i) {
        uint32_t cp = glyphs_[i].codepoint;
        // The index fits 16 bits: code points rise strictly from 0 or more, so a glyph's index
        // never exceeds its code point, here at most 127.
        if (cp < 128) ascii_[cp] = int16_t(i);
        if (cp == '?') fallback_ = int(i);
    }
    // GetGlyph needs this glyph for every character the font lacks.
    if (fallback_ < 0) {
        return fail("font has no '?' glyph to stand in for missing characters");
    }
    emPixels_ = h.emPixels;
    ascent_ = h.ascent;
    descent_ = h.descent;
    lineGap_ = h.lineGap;
    distanceRange_ = h.distanceRange;
    edgeValue_ = h.edgeValue;
    atlasWidth_ = int(h.atlasWidth);
    atlasHeight_ = int(h.atlasHeight);
    loaded_ = true;
    return true;
}

// ASCII goes through the direct table, the rest through a binary search. The pointer refers into
// glyphs_, so it must not be kept across a Reset() or a new load.
const Font::Glyph* Font::Find(uint32_t codepoint) const {
    if (codepoint < 128) return ascii_[codepoint] >= 0 ? &glyphs_[size_t(ascii_[codepoint])] : nullptr;
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                               [](const Glyph& g, uint32_t cp) { return g.codepoint < cp; });
    return it != glyphs_.end() && it->codepoint == codepoint ? &*it : nullptr;
}

bool Font::HasGlyph(uint32_t codepoint) const { return Find(codepoint) != nullptr; }

// Always yields a glyph. A substitute keeps its own code point '?', so text layout, which kerns by
// the glyph's code point, uses the pairs of '?'.
const Font::Glyph& Font::GetGlyph(uint32_t codepoint) const {
    if (const Glyph* g = Find(codepoint)) return *g;
    return fallback_ >= 0 ? glyphs_[size_t(fallback_)] : standIn_;
}

// The position of the key found in kerningPairs_ is also the index of its amount, so both vectors
// must grow together.
float Font::Kerning(uint32_t left, uint32_t right) const {
    uint64_t key = uint64_t(left) << 32 | right;
    auto it = std::lower_bound(kerningPairs_.begin(), kerningPairs_.end(), key);
    return it != kerningPairs_.end() && *it == key ? kerningAmounts_[size_t(it - kerningPairs_.begin())] : 0.0f;
}

Font& Font::Default() {
    Font& font = DefaultInstance();
    if (!gDefaultTried) {
        // Set before the attempt, so that a missing file is tried and reported once rather than on
        // every call.
        gDefaultTried = true;
        if (!font.LoadFromFile(gDataPath / kFileName))
            Log::Warning("font: no game font; text is measured with stand-in metrics and not drawn");
    }
    return font;
}

// The default font stays the same object, so references from Default() remain valid, but its
// glyphs and texture id are gone until Default() is called again.
void Font::SetDataPath(const std::filesystem::path& dir) {
    gDataPath = dir;
    gDefaultTried = false;
    DefaultInstance().Reset();
}

std::filesystem::path Font::DataPath() { return gDataPath; }

bool Font::LoadDefaultFromMemory(const void* data, size_t bytes) {
    // Set even if the load then fails, so Default() will not fall back to a file unless
    // SetDataPath() clears the flag.
    gDefaultTried = true;
    return DefaultInstance().LoadFromMemory(data, bytes);
}

}  // namespace engine

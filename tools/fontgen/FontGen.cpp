// vantorro-fontgen: turns a TrueType font and the game's character list into the font file that
// engine::Font reads (see src/platform/graphics/font/FontFile.h): glyph metrics, kerning pairs and one
// signed-distance-field atlas. Only the listed characters are rasterised, which is what keeps the file small.
//
//   vantorro-fontgen --font FILE.ttf --charset charset.txt --out vantorro-font.bin
//                    [--em PIXELS] [--padding PIXELS] [--atlas-width PIXELS] [--preview atlas.png]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "platform/graphics/font/FontFile.h"

namespace {

namespace ff = engine::fontfile;

// Defaults hold for options left off the command line. The three required paths start empty, which
// is how ParseOptions tells that one was not given.
struct Options {
    std::string fontPath;
    std::string charsetPath;
    std::string outPath;
    std::string previewPath;
    float emPixels = 40;   // the atlas size of one em; the SDF keeps edges sharp well above this
    int padding = 6;       // texels of distance field around each glyph: room for outlines and shadows
    int atlasWidth = 512;
};

// One character on its way to the file. The record is what gets written; fontIndex is the font's
// own glyph number, kept for the kerning lookup, and pixels wait here until Pack has chosen a
// cell.
struct Glyph {
    ff::GlyphRecord record;
    int fontIndex = 0;
    std::vector<unsigned char> pixels;  // width × height SDF texels
};

void Usage() {
    std::fprintf(stderr,
                 "usage: vantorro-fontgen --font FILE.ttf --charset FILE --out FILE [--em PIXELS] [--padding PIXELS]\n"
                 "                        [--atlas-width PIXELS] [--preview FILE.png]\n");
}

// Accepts text only if strtof consumes all of it, so "40px", an empty string, "nan" and an
// overflowing "1e99" are all refused. out is left untouched on failure.
bool ParseNumber(const char* text, float& out) {
    char* end = nullptr;
    float v = std::strtof(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Every option takes a value, so the loop eats arguments in pairs and a lone last argument
        // is an error whatever it says.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "fontgen: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        const char* value = argv[++i];
        float number = 0;
        if (arg == "--font") {
            o.fontPath = value;
        } else if (arg == "--charset") {
            o.charsetPath = value;
        } else if (arg == "--out") {
            o.outPath = value;
        } else if (arg == "--preview") {
            o.previewPath = value;
        } else if (arg == "--em" && ParseNumber(value, number) && number >= 8 && number <= 256) {
            // The range test is part of the branch condition, so an out-of-range number such as
            // --em 4 falls through to the final else and is reported as a bad value.
            o.emPixels = number;
        } else if (arg == "--padding" && ParseNumber(value, number) && number >= 1 && number <= 32) {
            // Fractions are cut off, 6.9 giving 6. The lower bound of 1 matters because main
            // divides by the padding.
            o.padding = int(number);
        } else if (arg == "--atlas-width" && ParseNumber(value, number) && number >= 64 && number <= 8192) {
            o.atlasWidth = int(number);
        } else {
            std::fprintf(stderr, "fontgen: bad option or value: %s %s\n", argv[i - 1], value);
            return std::nullopt;
        }
    }
    if (o.fontPath.empty() || o.charsetPath.empty() || o.outPath.empty()) {
        std::fprintf(stderr, "fontgen: --font, --charset and --out are required\n");
        return std::nullopt;
    }
    return o;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file sets eof, which is the normal finish; only bad() tells of a
    // real read error. An empty file therefore succeeds, and main checks for that itself.
    return !in.bad();
}

// "U+0041" → 0x41; false for anything else.
bool ParseCodepoint(std::string_view token, uint32_t& out) {
    // Three to eight characters means one to six hex digits after "U+", so v stays at or below
    // 0xFFFFFF and cannot overflow before the range test below.
    if (token.size() < 3 || token.size() > 8 || (token[0] != 'U' && token[0] != 'u') || token[1] != '+') return false;
    uint32_t v = 0;
    for (char c : token.substr(2)) {
        int digit = (c >= '0' && c <= '9') ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0) return false;
        v = v * 16 + uint32_t(digit);
    }
    if (v > 0x10FFFF) return false;
    out = v;
    return true;
}

// The character list: one code point or range at the start of each line; '#' lines and blank lines skipped.
bool ReadCharset(const std::string& path, std::vector<uint32_t>& out) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "fontgen: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // '\r' counts as blank, so a list saved with Windows line endings reads the same.
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        // Only the first token matters; the rest of the line is ignored and can hold a note.
        // "U+0041..U+005A capitals" adds the 26 code points from A to Z.
        size_t end = line.find_first_of(" \t\r", start);
        std::string_view token = std::string_view(line).substr(start, end == std::string::npos ? end : end - start);
        uint32_t first = 0, last = 0;
        size_t dots = token.find("..");
        // Without ".." the same token is parsed as both ends, giving a range of one. With it, both
        // sides must parse, so "U+0041.." is refused.
        bool ok = dots == std::string_view::npos
                      ? ParseCodepoint(token, first) && ParseCodepoint(token, last)
                      : ParseCodepoint(token.substr(0, dots), first) && ParseCodepoint(token.substr(dots + 2), last);
        if (!ok || last < first) {
            std::fprintf(stderr, "fontgen: %s:%d: expected U+XXXX or U+XXXX..U+YYYY\n", path.c_str(), lineNumber);
            return false;
        }
        for (uint32_t c = first; c <= last; ++c) out.push_back(c);
    }
    // Overlapping ranges may add a code point twice, and unique only drops neighbours, so the sort
    // must come first. Later steps lean on this order too: the binary search for '?' and the order
    // of the records in the file.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

// Shelf packing, tallest first: the glyphs are similar in height, so shelves waste little.
bool Pack(std::vector<Glyph>& glyphs, int atlasWidth, int& atlasHeight) {
    // Sorting pointers leaves glyphs itself in code point order, which the file's records need.
    // The stable sort keeps glyphs of equal height in that order as well, so the same input gives
    // the same layout.
    std::vector<Glyph*> order;
    for (auto& g : glyphs)
        if (g.record.width > 0) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(),
                     [](const Glyph* a, const Glyph* b) { return a->record.height > b->record.height; });
    const int gap = 1;  // one empty texel between cells so that filtering never reads a neighbour
    int x = gap, y = gap, shelfHeight = 0;
    for (Glyph* g : order) {
        int w = g->record.width, h = g->record.height;
        // A cell needs a gap on both sides, so at width 512 the widest glyph that fits is 510
        // texels, padding included.
        if (w + 2 * gap > atlasWidth) return false;
        // Starts a new shelf when the cell and its right gap would pass the edge. With cells 50
        // wide in a 512 atlas, x runs 1, 52 and so on to 460, and the eleventh cell, at 511,
        // wraps.
        if (x + w + gap > atlasWidth) {
            x = gap;
            y += shelfHeight + gap;
            shelfHeight = 0;
        }
        g->record.x = uint16_t(x);
        g->record.y = uint16_t(y);
        x += w + gap;
        shelfHeight = std::max(shelfHeight, h);
    }
    // Adds the bottom gap and rounds up to a multiple of 4: y 1 with a shelf of 51 makes 53, which
    // becomes 56. With nothing to place the result is still 4, not 0.
    atlasHeight = (y + shelfHeight + gap + 3) / 4 * 4;
    // Each y was narrowed to 16 bits above. It lies below the atlas height, so refusing taller
    // atlases also rejects every layout in which a y would have been cut short.
    return atlasHeight <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = ParseOptions(argc, argv);
    // A bad command line exits with 2; failures after this point exit with 1.
    if (!options) {
        Usage();
        return 2;
    }
    const Options& o = *options;

    std::vector<unsigned char> ttf;
    if (!ReadFile(o.fontPath, ttf) || ttf.empty()) {
        std::fprintf(stderr, "fontgen: cannot read the font %s\n", o.fontPath.c_str());
        return 1;
    }
    // stb_truetype keeps a pointer into ttf instead of copying it, so ttf must stay alive and
    // unchanged as long as info is used.
    stbtt_fontinfo info;
    int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
        std::fprintf(stderr, "fontgen: %s is not a TrueType font\n", o.fontPath.c_str());
        return 1;
    }
    std::vector<uint32_t> codepoints;
    if (!ReadCharset(o.charsetPath, codepoints)) return 1;
    if (!std::binary_search(codepoints.begin(), codepoints.end(), uint32_t('?'))) {
        std::fprintf(stderr, "fontgen: the character list must hold '?', the stand-in for missing characters\n");
        return 1;
    }

    // Turns font units into ems: at 2048 units per em, an advance of 1024 becomes 0.5. Metrics are
    // stored in ems and so do not depend on the --em size; scale is used only for rasterising.
    const float emPerUnit = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    const float scale = emPerUnit * o.emPixels;
    const unsigned char onEdge = 128;
    // Texel values fall from onEdge at the outline to 0 at `padding` texels outside it.
    const float pixelDistScale = float(onEdge) / float(o.padding);

    std::vector<Glyph> glyphs;
    int missing = 0;
    for (uint32_t cp : codepoints) {
        int index = stbtt_FindGlyphIndex(&info, int(cp));
        // Index 0 means the font does not map this code point. It gets no record, and the run goes
        // on with a warning.
        if (index == 0) {
            std::fprintf(stderr, "fontgen: warning: the font has no glyph for U+%04X; it will show as '?'\n", cp);
            ++missing;
            continue;
        }
        Glyph g;
        g.fontIndex = index;
        g.record.codepoint = cp;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        g.record.advance = float(advance) * emPerUnit;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, o.padding, onEdge, pixelDistScale, &w, &h, &xoff, &yoff);
        // A glyph without an outline, such as a space, gives null here. It is still added below,
        // because its advance and kerning are needed.
        if (sdf) {
            g.pixels.assign(sdf, sdf + size_t(w) * size_t(h));
            stbtt_FreeSDF(sdf, nullptr);
            g.record.width = uint16_t(w);
            g.record.height = uint16_t(h);
            g.record.left = float(xoff) / o.emPixels;
            // stb measures yoff downwards from the baseline, so the sign is flipped: yoff -34 at
            // 40 pixels per em gives a top of 0.85 em. Width, height and offsets all include the
            // padding.
            g.record.top = float(-yoff) / o.emPixels;
        }
        glyphs.push_back(std::move(g));
    }

    int atlasHeight = 0;
    if (!Pack(glyphs, o.atlasWidth, atlasHeight)) {
        std::fprintf(stderr, "fontgen: the glyphs do not fit an atlas %d texels wide\n", o.atlasWidth);
        return 1;
    }
    // Zero is the value far outside an outline, so the gaps between cells read as empty space.
    std::vector<unsigned char> atlas(size_t(o.atlasWidth) * size_t(atlasHeight), 0);
    for (const Glyph& g : glyphs)
        for (int row = 0; row < g.record.height; ++row)
            std::memcpy(&atlas[size_t(g.record.y + row) * size_t(o.atlasWidth) + g.record.x],
                        &g.pixels[size_t(row) * g.record.width], g.record.width);

    std::vector<ff::KerningRecord> kerning;
    // Tries every ordered pair, since kerning for "AV" and "VA" can differ; the work grows with
    // the square of the glyph count. Pairs with no adjustment are left out.
    for (const Glyph& a : glyphs)
        for (const Glyph& b : glyphs)
            if (int k = stbtt_GetGlyphKernAdvance(&info, a.fontIndex, b.fontIndex); k != 0)
                kerning.push_back({a.record.codepoint, b.record.codepoint, float(k) * emPerUnit});

    // A global of stb_image_write, so it must be set before encoding and also applies to the
    // preview.
    stbi_write_png_compression_level = 9;
    int pngBytes = 0;
    unsigned char* png = stbi_write_png_to_mem(atlas.data(), o.atlasWidth, o.atlasWidth, atlasHeight, 1, &pngBytes);
    if (!png) {
        std::fprintf(stderr, "fontgen: PNG encoding failed\n");
        return 1;
    }

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ff::FontFileHeader header;
    header.emPixels = o.emPixels;
    header.ascent = float(ascent) * emPerUnit;
    header.descent = float(descent) * emPerUnit;
    header.lineGap = float(lineGap) * emPerUnit;
    // The number of texels the full 0 to 255 range spans. With padding 6, a texel is worth 128 / 6
    // = 21.33 steps, so the range is about 11.95 texels.
    header.distanceRange = 255.0f / pixelDistScale;
    header.edgeValue = float(onEdge) / 255.0f;
    header.atlasWidth = uint32_t(o.atlasWidth);
    header.atlasHeight = uint32_t(atlasHeight);
    header.glyphCount = uint32_t(glyphs.size());
    header.kerningCount = uint32_t(kerning.size());
    header.pngBytes = uint32_t(pngBytes);

    // Sized exactly for header, glyphs, kerning and PNG in that order. The writes below advance
    // out by the same constants, so a new section must be added in both places.
    std::vector<unsigned char> file(ff::kFontHeaderBytes + glyphs.size() * ff::kGlyphRecordBytes +
                                    kerning.size() * ff::kKerningRecordBytes + size_t(pngBytes));
    unsigned char* out = file.data();
    ff::WriteHeader(out, header);
    out += ff::kFontHeaderBytes;
    for (const Glyph& g : glyphs) {  // already in code point order: the list was sorted
        ff::WriteGlyph(out, g.record);
        out += ff::kGlyphRecordBytes;
    }
    for (const ff::KerningRecord& k : kerning) {  // sorted by (left, right) by the loops' order
        ff::WriteKerning(out, k);
        out += ff::kKerningRecordBytes;
    }
    std::memcpy(out, png, size_t(pngBytes));
    STBIW_FREE(png);

    // Write next to the target and rename, so that an interrupted build never leaves half a font behind.
    std::string temp = o.outPath + ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        // Flushing pushes out buffered bytes, so a full disk shows up here. A failed open or write
        // also leaves the stream failed and is caught by this one test. The enclosing block then
        // closes the file before the rename.
        if (!f.flush()) {
            std::fprintf(stderr, "fontgen: cannot write %s\n", temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), o.outPath.c_str()) != 0) {
        std::fprintf(stderr, "fontgen: cannot rename %s to %s\n", temp.c_str(), o.outPath.c_str());
        std::remove(temp.c_str());
        return 1;
    }
    // The font is already in place by now, so a failed preview returns 1 although the new font
    // file stands.
    if (!o.previewPath.empty() &&
        !stbi_write_png(o.previewPath.c_str(), o.atlasWidth, atlasHeight, 1, atlas.data(), o.atlasWidth)) {
        std::fprintf(stderr, "fontgen: cannot write the preview %s\n", o.previewPath.c_str());
        return 1;
    }
    std::printf("fontgen: %zu glyphs (%d missing), %zu kerning pairs, atlas %dx%d, %zu bytes -> %s\n", glyphs.size(),
                missing, kerning.size(), o.atlasWidth, atlasHeight, file.size(), o.outPath.c_str());
    return 0;
}

// The game font as the build generates it: loading, metrics, measuring and laying out text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/graphics/font/Font.h"
#include "platform/graphics/font/FontFile.h"
#include "platform/graphics/font/Utf8.h"

namespace engine {
namespace {

// Returns the shared font rather than a copy, so a test that changes its texture or data path has
// to put it back. The check is an EXPECT because gtest's ASSERT macros return without a value and
// would not compile in a function that returns a reference.
const Font& GameFont() {
    const Font& font = Font::Default();
    EXPECT_TRUE(font.IsLoaded()) << "the build should have generated " << (Font::DataPath() / Font::kFileName);
    return font;
}

// Binary mode keeps the bytes as they are on disk, with no newline translation. A file that cannot
// be opened gives an empty vector, not an error, so callers check the size before using the bytes.
std::vector<unsigned char> FontFileBytes() {
    std::ifstream in(Font::DataPath() / Font::kFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Groups a layout's glyphs into lines (by their rows on screen, top first) and spells each line out.
std::vector<std::string> LinesOf(const TextLayout& layout, const Font& font) {
    // Screen y grows upward, so ordering the keys from greatest to least puts the top line first.
    std::map<float, std::string, std::greater<float>> rows;
    for (const GlyphQuad& q : layout.glyphs) {
        const Font::Glyph& g = font.GetGlyph(q.codepoint);
        // Glyphs on one line have quads of different heights and centres but share a baseline. It
        // is the quad's top edge less the glyph's own rise above the baseline, scaled to pixels.
        float baseline = q.center.y + q.size.y * 0.5f - g.top * q.pixelSize;
        // Rounding to whole pixels absorbs float noise: baselines of 469.9998 and 470.0001 both
        // become row 470 instead of two lines.
        float key = std::round(baseline);
        // Characters are appended in glyph order, which gives reading order within a row. Spaces
        // have no quad, so "one two" is spelled "onetwo"; anything beyond ASCII becomes '#'.
        rows[key] += q.codepoint < 128 ? char(q.codepoint) : '#';
    }
    std::vector<std::string> lines;
    for (auto& [y, text] : rows) lines.push_back(text);
    return lines;
}

TEST(Font, GeneratedFileHoldsEveryCharacterTheGameUses) {
    const Font& font = GameFont();
    // The range stops at 0x7E, since 0x7F is the DEL control character and has nothing to draw.
    for (uint32_t cp = 0x20; cp < 0x7F; ++cp) EXPECT_TRUE(font.HasGlyph(cp)) << "U+" << std::hex << cp;
    for (uint32_t cp : {0xD7u, 0x2022u, 0x2026u, 0x20ACu, 0x2192u, 0xC9u, 0xE9u, 0xDFu, 0xF1u, 0xFCu, 0xFFu})
        EXPECT_TRUE(font.HasGlyph(cp)) << "U+" << std::hex << cp;
    EXPECT_FALSE(font.HasGlyph(0x4E2D));  // CJK is not in the list: it shows as '?'
    EXPECT_GT(font.Ascent(), 0.5f);
    EXPECT_LT(font.Descent(), 0.0f);
    // Descent is negative, so subtracting it adds the depth below the baseline. The small
    // allowance lets a line height exactly equal to that sum pass.
    EXPECT_GT(font.LineHeight(), font.Ascent() - font.Descent() - 1e-6f);
    EXPECT_GT(font.DistanceRange(), 2.0f);
    // The atlas has a single channel: one byte for each texel, which the lookup in the next test
    // relies on.
    EXPECT_EQ(font.AtlasPixels().size(), size_t(font.AtlasWidth()) * size_t(font.AtlasHeight()));
    // The web build downloads this file.
    EXPECT_LT(std::filesystem::file_size(Font::DataPath() / Font::kFileName), 300u * 1024u);
}

// Every glyph's atlas cell agrees with the atlas: the cell's border lies outside the outline (the margin the
// distance field needs) and a solid letter is inside at its centre.
TEST(Font, AtlasCellsHoldTheirGlyphs) {
    const Font& font = GameFont();
    // Nearest-texel lookup, scaled to 0..1 so that it compares directly with EdgeValue(). The
    // clamp matters at u or v = 1: in an atlas 512 wide that would be column 512, one past the
    // last.
    const auto texel = [&](float u, float v) {
        int x = std::clamp(int(u * float(font.AtlasWidth())), 0, font.AtlasWidth() - 1);
        int y = std::clamp(int(v * float(font.AtlasHeight())), 0, font.AtlasHeight() - 1);
        return float(font.AtlasPixels()[size_t(y) * size_t(font.AtlasWidth()) + size_t(x)]) / 255.0f;
    };
    // Starts after the space, which has no cell to sample; the end of this test checks that
    // separately.
    for (uint32_t cp = 0x21; cp < 0x7F; ++cp) {
        const Font::Glyph& g = font.GetGlyph(cp);
        ASSERT_GT(g.width, 0) << char(cp);
        EXPECT_LT(texel(g.uvRect.x, g.uvRect.y), font.EdgeValue()) << char(cp);
        // The rectangle's far corner is the boundary where the cell ends, so sampling exactly
        // there would read the texel beyond it. Stepping back 1e-4 lands in the cell's own last
        // texel: in an atlas 512 wide that is about 0.05 texel.
        EXPECT_LT(texel(g.uvRect.z - 1e-4f, g.uvRect.w - 1e-4f), font.EdgeValue()) << char(cp);
        EXPECT_LE(g.uvRect.z, 1.0f);
        EXPECT_LE(g.uvRect.w, 1.0f);
    }
    for (char c : std::string("IHlE|")) {
        const Font::Glyph& g = font.GetGlyph(uint32_t(c));
        // 'I' and friends have ink on their vertical centre line near the left third or the middle.
        float u = (g.uvRect.x + g.uvRect.z) * 0.5f, v = (g.uvRect.y + g.uvRect.w) * 0.5f;
        // Samples 30% of the way across, where the left stem is expected, so the result does not
        // depend on the crossbar lying at exactly half height.
        if (c == 'H' || c == 'E') u = g.uvRect.x + (g.uvRect.z - g.uvRect.x) * 0.3f;
        EXPECT_GT(texel(u, v), font.EdgeValue()) << c;
    }
    // Zero width marks a character that advances the pen but has no quad.
    EXPECT_EQ(font.GetGlyph(' ').width, 0);
}

TEST(Font, MeasureGrowsWithEveryCharacterAndScalesWithSize) {
    const Font& font = GameFont();
    const std::string text = "Level 12: Collect ×5 bikes!";
    float previous = 0;
    // n counts bytes, not characters, so some prefixes would cut a character in half and must be
    // skipped.
    for (size_t n = 1; n <= text.size(); ++n) {
        // The two bytes of '×' sit at indices 18 and 19. The next test skips n = 19, which ends on
        // the lead byte, and this one skips n = 20; measuring resumes at n = 21 with the prefix
        // ending in "×5".
        if ((text[n - 1] & 0xC0) == 0x80) continue;  // inside the multi-byte '×'
        if (n < text.size() && (text[n] & 0xC0) == 0x80) continue;
        float width = font.Measure(text.substr(0, n), 40).x;
        EXPECT_GT(width, previous) << text.substr(0, n);
        previous = width;
    }
    Vec2 small = font.Measure(text, 20), large = font.Measure(text, 60);
    // Widths scale linearly, 20 to 60 being a factor of 3, so advances must not be rounded to
    // whole pixels at each size.
    EXPECT_NEAR(large.x, small.x * 3, 0.01f);
    EXPECT_NEAR(small.y, font.LineHeight() * 20, 1e-3f);
    // A trailing newline opens one more, empty line: two newlines make three lines.
    EXPECT_NEAR(font.Measure("a\nb\n", 20).y, font.LineHeight() * 20 * 3, 1e-3f);
    // Empty text has no height either, unlike an empty line within a text.
    EXPECT_EQ(font.Measure("", 20), Vec2(0, 0));
}

TEST(Font, KerningPullsPairsTogether) {
    const Font& font = GameFont();
    EXPECT_LT(font.Kerning('A', 'V'), 0.0f);
    EXPECT_EQ(font.Kerning('A', 'A'), 0.0f);
    // The extra 1.0 demands a visible pull: at least one pixel at size 50, or 0.02 of the font
    // size.
    EXPECT_LT(font.Measure("AV", 50).x, font.Measure("A", 50).x + font.Measure("V", 50).x - 1.0f);
    // Kerning changes spacing only between the pair, never across a space.
    EXPECT_NEAR(font.Measure("A V", 50).x, font.Measure("A", 50).x + font.Measure(" ", 50).x + font.Measure("V", 50).x,
                1e-3f);
}

TEST(Font, WrapBreaksAtSpaces) {
    const Font& font = GameFont();
    const float size = 30;
    // The cases set the box one pixel wider or narrower than this, so they pin down the exact
    // point where the second word stops fitting.
    const float twoWords = font.Measure("one two", size).x;
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", twoWords + 1, {"onetwo", "three"}},
        {"one two three", twoWords - 1, {"one", "two", "three"}},
        {"one    two", font.Measure("one", size).x + 1, {"one", "two"}},  // the gap goes, whatever its size
        {"one\ntwo three", 10000, {"one", "twothree"}},
        {"one two three", 10000, {"onetwothree"}},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.pixelSize = size;
        style.wrap = true;
        TextLayout layout = font.Layout(c.text, {{0, 0}, {c.width, 500}}, style);
        EXPECT_EQ(LinesOf(layout, font), c.lines) << c.text << " in " << c.width;
        EXPECT_EQ(layout.lineCount, int(c.lines.size())) << c.text;
        // The spaces at a break must not count towards the line's width. In the "one    two" case
        // the box has only one pixel to spare after "one", so counting even one would exceed it.
        EXPECT_LE(layout.size.x, c.width + 1e-3f) << c.text;
    }
    // A word longer than the box is broken between letters, and every line fits.
    TextStyle style;
    style.pixelSize = size;
    style.wrap = true;
    // Room for three letters and one spare pixel, so eight letters must split 3 + 3 + 2.
    const float narrow = font.Measure("MMM", size).x + 1;
    TextLayout layout = font.Layout("MMMMMMMM", {{0, 0}, {narrow, 500}}, style);
    EXPECT_EQ(LinesOf(layout, font), (std::vector<std::string>{"MMM", "MMM", "MM"}));
    // Breaking inside a word neither drops a letter nor inserts a hyphen.
    EXPECT_EQ(layout.glyphs.size(), 8u);
    // Centres are compared, not right edges, because a quad includes the distance field's margin
    // and so reaches past the visible ink.
    for (const GlyphQuad& q : layout.glyphs) EXPECT_LE(q.center.x, narrow);
    // Without wrap the text stays on one line and overflows the box.
    style.wrap = false;
    EXPECT_EQ(font.Layout("one two three", {{0, 0}, {10, 500}}, style).lineCount, 1);
}

// Where the first line starts, recovered from the first glyph: the pen's x and the line's top.
Vec2 FirstLineOrigin(const Font& font, const TextLayout& layout) {
    // Needs a layout with at least one glyph, since front() on an empty vector is undefined; the
    // caller asserts the glyph count first.
    const GlyphQuad& q = layout.glyphs.front();
    const Font::Glyph& g = font.GetGlyph(q.codepoint);
    // Undoes the placement: the quad's left edge less the glyph's left offset is where the pen
    // stood.
    float penX = q.center.x - q.size.x * 0.5f - g.left * q.pixelSize;
    // The quad's top edge less the glyph's rise gives the baseline, and adding the ascent gives
    // the top of the line.
    float top = q.center.y + q.size.y * 0.5f - g.top * q.pixelSize + font.Ascent() * q.pixelSize;
    return {penX, top};
}

TEST(Font, AlignmentPlacesTheBlockInTheBox) {
    const Font& font = GameFont();
    // The corners are the minimum and maximum with y upward, so the box's top is y = 400, its
    // bottom 200, and its centre (300, 300). The expected positions in the table derive from
    // these.
    const TextBox box{{100, 200}, {500, 400}};
    const float size = 40;
    // Both lines are identical, so the block's width is also each line's width, and one expected
    // pen position serves for both.
    const Vec2 text = font.Measure("Hi\nHi", size);
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        float penX, top;
    } cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 100, 400},
        {HorizontalAlign::Center, VerticalAlign::Top, 300 - text.x / 2, 400},
        {HorizontalAlign::Right, VerticalAlign::Top, 500 - text.x, 400},
        {HorizontalAlign::Left, VerticalAlign::Middle, 100, 300 + text.y / 2},
        {HorizontalAlign::Center, VerticalAlign::Middle, 300 - text.x / 2, 300 + text.y / 2},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 500 - text.x, 200 + text.y},
        {HorizontalAlign::Center, VerticalAlign::Bottom, 300 - text.x / 2, 200 + text.y},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.pixelSize = size;
        style.alignment = {c.h, c.v};
        TextLayout layout = font.Layout("Hi\nHi", box, style);
        // Asserted because the checks below index up to glyph 2, the 'H' that starts the second
        // line. Comparing it with glyph 0, also an 'H', cancels the glyph's own offsets.
        ASSERT_EQ(layout.glyphs.size(), 4u);
        Vec2 origin = FirstLineOrigin(font, layout);
        EXPECT_NEAR(origin.x, c.penX, 1e-3f) << int(c.h) << "," << int(c.v);
        EXPECT_NEAR(origin.y, c.top, 1e-3f) << int(c.h) << "," << int(c.v);
        // The second line sits one line height lower, aligned the same way.
        EXPECT_NEAR(layout.glyphs[0].center.y - layout.glyphs[2].center.y, font.LineHeight() * size, 1e-3f);
        EXPECT_NEAR(layout.glyphs[0].center.x, layout.glyphs[2].center.x, 1e-3f);
    }
    // Lines of different widths align each on its own.
    TextStyle style;
    style.pixelSize = size;
    style.alignment = {HorizontalAlign::Right, VerticalAlign::Top};
    TextLayout layout = font.Layout("W\nWWW", box, style);
    // Glyph 0 is the single W of the first line and glyph 3 the last W of the second. Being the
    // same letter, they share a centre when both lines end at the right edge.
    const GlyphQuad& lone = layout.glyphs[0];
    const GlyphQuad& last = layout.glyphs[3];
    EXPECT_NEAR(lone.center.x, last.center.x, 1e-3f);
}

TEST(Font, LineSpacingStretchesTheBlock) {
    const Font& font = GameFont();
    TextStyle style;
    style.pixelSize = 30;
    style.lineSpacing = 1.5f;
    TextLayout layout = font.Layout("A\nA", {{0, 0}, {300, 300}}, style);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_NEAR(layout.glyphs[0].center.y - layout.glyphs[1].center.y, font.LineHeight() * 30 * 1.5f, 1e-3f);
    // The last line is stretched as well: 2 lines x 30 pixels x 1.5 = 90, hence the factor 30 * 3.
    EXPECT_NEAR(layout.size.y, font.LineHeight() * 30 * 3, 1e-3f);
}

TEST(Font, Utf8MultiByteCharactersAreOneGlyphEach) {
    const Font& font = GameFont();
    // Ten bytes in all, 2 + 2 + 3 + 3, must give four glyphs in text order.
    TextLayout layout = font.Layout("é×€→", {{0, 0}, {1000, 100}}, TextStyle{});
    std::vector<uint32_t> codepoints;
    for (const GlyphQuad& q : layout.glyphs) codepoints.push_back(q.codepoint);
    EXPECT_EQ(codepoints, (std::vector<uint32_t>{0xE9, 0xD7, 0x20AC, 0x2192}));
}

TEST(Font, DecodeUtf8RejectsMalformedInput) {
    struct Case {
        const char* bytes;
        // A malformed sequence yields one replacement for each byte consumed, and decoding resumes
        // at the very next byte, so a valid character after a bad byte survives. For a valid one,
        // E2 82 AC carries the bits 0x2000 + 0x80 + 0x2C = 0x20AC.
        std::vector<uint32_t> codepoints;
    } cases[] = {
        {"A\xC3\xA9", {'A', 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3", {kReplacementCharacter}},                           // cut short
        {"\xE2\x82", {kReplacementCharacter, kReplacementCharacter}},  // cut short: each byte on its own
        {"\x80" "A", {kReplacementCharacter, 'A'}},                  // stray continuation byte
        {"\xC0\xAF", {kReplacementCharacter, kReplacementCharacter}},  // overlong '/'
        {"\xED\xA0\x80", {kReplacementCharacter, kReplacementCharacter, kReplacementCharacter}},  // surrogate
        {"\xF4\x90\x80\x80",
         {kReplacementCharacter, kReplacementCharacter, kReplacementCharacter, kReplacementCharacter}},  // > U+10FFFF
        {"\xFF" "b", {kReplacementCharacter, 'b'}},
    };
    for (const Case& c : cases) {
        std::string_view text = c.bytes;
        std::vector<uint32_t> decoded;
        // DecodeUtf8 moves pos forward itself. The loop ends only if every call consumes at least
        // one byte, malformed input included.
        for (size_t pos = 0; pos < text.size();) decoded.push_back(DecodeUtf8(text, pos));
        EXPECT_EQ(decoded, c.codepoints) << "case " << (&c - cases);
    }
}

TEST(Font, UnknownCharactersShowAsQuestionMarks) {
    const Font& font = GameFont();
    // Holds U+4E2D, U+1F600 and a lone invalid byte, each of which must become a single '?'. The
    // literal is split before 'b' because 'b' is a hex digit and would otherwise be read as part
    // of the escape.
    TextLayout layout = font.Layout("a\xE4\xB8\xAD" "b\xF0\x9F\x98\x80\xFF", {{0, 0}, {1000, 100}}, TextStyle{});
    std::string spelled;
    // Spelling from the quads shows that a glyph records the substituted '?' and not the character
    // that was asked for.
    for (const GlyphQuad& q : layout.glyphs) spelled += char(q.codepoint);
    EXPECT_EQ(spelled, "a?b??");
    EXPECT_NEAR(font.Measure("a\xE4\xB8\xAD" "b", 32).x, font.Measure("a?b", 32).x, 1e-4f);
}

TEST(Font, RichTextTagsColourAndSizeWithoutTakingSpace) {
    const Font& font = GameFont();
    EXPECT_NEAR(font.Measure("<b>Win</b> <color=#FF8800>×5</color>", 32).x, font.Measure("Win ×5", 32).x, 1e-4f);
    // A plain number replaces the style's size, while a percentage scales it: 50% of 32 is 16.
    EXPECT_NEAR(font.Measure("<size=64>ab</size>", 32).x, font.Measure("ab", 64).x, 1e-4f);
    EXPECT_NEAR(font.Measure("<size=50%>ab</size>", 32).x, font.Measure("ab", 16).x, 1e-4f);
    // Not markup we know: shown as written.
    for (const char* literal : {"<foo>x", "a < b > c", "<color=#12>x", "<size=-3>x", "<color=#ZZZZZZ>"})
        EXPECT_NEAR(font.Measure(literal, 32).x, font.Measure(literal, 32, false).x, 1e-4f) << literal;
    // With rich text off the tags are text.
    EXPECT_GT(font.Measure("<b>a</b>", 32, false).x, font.Measure("a", 32, false).x * 3);

    TextStyle style;
    style.color = {1, 1, 1, 0.5f};
    TextLayout layout =
        font.Layout("a<color=#FF0000>b<color=#00FF0080>c</color>d</color>e", {{0, 0}, {1000, 100}}, style);
    ASSERT_EQ(layout.glyphs.size(), 5u);
    // A tag without alpha keeps the style's 0.5. One with alpha multiplies it: 0x80 is 128, giving
    // 0.5 * 128 / 255 = 0.251. Closing a tag returns to the enclosing colour, so 'd' is red again
    // and 'e' has the style's white.
    const Color expected[] = {{1, 1, 1, 0.5f}, {1, 0, 0, 0.5f}, {0, 1, 0, 0.5f * 128 / 255.0f}, {1, 0, 0, 0.5f},
                              {1, 1, 1, 0.5f}};
    for (size_t i = 0; i < 5; ++i) {
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(layout.glyphs[i].color[k], expected[i][k], 1e-3f) << i << "," << k;
    }
    // A larger size on a line makes that line taller.
    TextLayout sized = font.Layout("a\n<size=64>b</size>\nc", {{0, 0}, {1000, 1000}}, TextStyle{});
    ASSERT_EQ(sized.glyphs.size(), 3u);
    EXPECT_EQ(sized.glyphs[1].pixelSize, 64);
    // Each line takes the height of its own largest size: 32 for the first and last, from the
    // default style, and 64 for the middle one.
    EXPECT_NEAR(sized.size.y, font.LineHeight() * (32 + 64 + 32), 1e-3f);
}

TEST(Font, MakeUiQuadCarriesTheAtlas) {
    Font& font = Font::Default();
    // An arbitrary non-zero handle, used only to see it carried into the quad; nothing is drawn
    // with it.
    font.SetTexture(7);
    TextLayout layout = font.Layout("A", {{0, 0}, {100, 100}}, TextStyle{});
    ASSERT_EQ(layout.glyphs.size(), 1u);
    UiQuad quad = font.MakeUiQuad(layout.glyphs[0]);
    EXPECT_EQ(quad.shape, UiShape::Glyph);
    EXPECT_EQ(quad.texture, 7u);
    EXPECT_EQ(quad.sdfSoftness, font.DistanceRange());
    EXPECT_EQ(quad.sdfEdge, font.EdgeValue());
    EXPECT_EQ(quad.uvRect, layout.glyphs[0].uvRect);
    EXPECT_EQ(quad.center, layout.glyphs[0].center);
    // The default font is shared, so the made-up handle must not stay behind in it.
    font.SetTexture(0);
}

// Damaged files are refused with a warning and leave a font that still measures text (with stand-in widths).
TEST(Font, DamagedFilesAreRefused) {
    const std::vector<unsigned char> good = FontFileBytes();
    // ReadHeader gets only a pointer and no length, so the size has to be checked before it is
    // called.
    ASSERT_GT(good.size(), fontfile::kFontHeaderBytes);
    fontfile::FontFileHeader header;
    ASSERT_TRUE(fontfile::ReadHeader(good.data(), header));
    const size_t glyphs = fontfile::kFontHeaderBytes;
    // The file holds the header, then the glyph records, the kerning records and the atlas image.
    // The image's offset is computed from the undamaged header, before any case alters the counts.
    const size_t png = glyphs + header.glyphCount * fontfile::kGlyphRecordBytes +
                       header.kerningCount * fontfile::kKerningRecordBytes;
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the offsets they
        // need are passed in.
        void (*damage)(std::vector<unsigned char>&, size_t glyphs, size_t png);
    } cases[] = {
        {"cut short", [](std::vector<unsigned char>& b, size_t, size_t) { b.pop_back(); }},
        {"empty", [](std::vector<unsigned char>& b, size_t, size_t) { b.clear(); }},
        {"bad magic", [](std::vector<unsigned char>& b, size_t, size_t) { b[0] = 'X'; }},
        {"newer version", [](std::vector<unsigned char>& b, size_t, size_t) { b[4] = 99; }},
        {"huge glyph count", [](std::vector<unsigned char>& b, size_t, size_t) { b[4 + 9 * 4 + 3] = 0x7F; }},
        {"cell outside the atlas", [](std::vector<unsigned char>& b, size_t g, size_t) { b[g + 16] = b[g + 17] = 0xFF; }},
        {"glyphs out of order", [](std::vector<unsigned char>& b, size_t g, size_t) { b[g + 24] = 0xFF; b[g + 25] = 0xFF; }},
        {"no atlas image", [](std::vector<unsigned char>& b, size_t, size_t p) { std::memset(&b[p], 0, 8); }},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so exactly one fault is present at a time.
        std::vector<unsigned char> bytes = good;
        c.damage(bytes, glyphs, png);
        Font font;
        // A capture for each case, opened before the load, so a warning from an earlier case
        // cannot satisfy this one.
        LogCapture log;
        // In the "empty" case the size is 0 and data() may be null, so the loader must look at the
        // size before it reads.
        EXPECT_FALSE(font.LoadFromMemory(bytes.data(), bytes.size())) << c.what;
        EXPECT_FALSE(font.IsLoaded()) << c.what;
        EXPECT_FALSE(log.Lines().empty()) << c.what;
        EXPECT_GT(font.Measure("abc", 20).x, 0) << c.what;
        EXPECT_TRUE(font.Layout("abc", {{0, 0}, {100, 100}}, TextStyle{}).glyphs.empty()) << c.what;
    }
    Font font;
    // The undamaged bytes load, which shows that the refusals above come from the damage. It also
    // leaves this font loaded for the next step.
    EXPECT_TRUE(font.LoadFromMemory(good.data(), good.size()));
    LogCapture log;
    EXPECT_FALSE(font.LoadFromFile("/nonexistent/vantorro-font.bin"));
    EXPECT_TRUE(log.ContainsSubstring("/nonexistent/vantorro-font.bin"));
    // A failed load also drops the font held before, rather than keeping the old one.
    EXPECT_FALSE(font.IsLoaded());
}

TEST(Font, DefaultFollowsTheDataPath) {
    // A copy, not a reference, so that it still holds the original path after SetDataPath changes
    // it.
    const std::filesystem::path built = Font::DataPath();
    {
        LogCapture log;
        Font::SetDataPath("/nonexistent");
        // Changing the path makes Default() load again, even if the font was already loaded from
        // the old path.
        EXPECT_FALSE(Font::Default().IsLoaded());
        EXPECT_TRUE(log.ContainsSubstring("no game font"));
        Font::Default();
        // Default() has been called twice with no font, yet the warning appears once, so code that
        // asks for the font every frame does not flood the log.
        EXPECT_EQ(log.Count("font: no game font; text is measured with stand-in metrics and not drawn"), 1);
    }
    // Puts the real path back for whatever uses the shared font next; the check that follows shows
    // that an earlier failure is not remembered for good.
    Font::SetDataPath(built);
    EXPECT_TRUE(Font::Default().IsLoaded());
}

}  // namespace
}  // namespace engine

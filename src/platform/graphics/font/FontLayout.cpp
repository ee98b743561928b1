// Text layout: the half of Font that turns a string into lines and glyph quads.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graphics/font/Font.h"
#include "platform/graphics/font/RichText.h"
#include "platform/graphics/font/Utf8.h"

namespace engine {
namespace {

constexpr int kTabSpaces = 4;
constexpr size_t kMaxTagDepth = 32;  // deeper nesting is ignored rather than grown without bound

// One character after the markup has been read: what it is, how big and which colour.
struct Item {
    const Font::Glyph* glyph;
    uint32_t codepoint;  // as written ('\n', ' ', '\t' keep their meaning even though they draw nothing)
    float size;          // pixels per em
    Color color;
};

struct Line {
    size_t begin, end;  // items [begin, end)
    float width;        // pixels, pen travel without a break's spaces
    float size;         // the largest font size on the line: it sets the line's height
};

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

void ReadItems(const Font& font, std::string_view text, const TextStyle& style, std::vector<Item>& items) {
    items.clear();
    float sizes[kMaxTagDepth];
    Color colors[kMaxTagDepth];
    size_t sizeDepth = 0, colorDepth = 0;
    float size = style.pixelSize;
    Color color = style.color;
    size_t pos = 0;
    while (pos < text.size()) {
        if (style.richText && text[pos] == '<') {
            RichTextTag tag = ParseRichTextTag(text, pos);
            if (tag.kind != RichTextTag::Kind::None) {
                pos += tag.length;
                switch (tag.kind) {
                    case RichTextTag::Kind::ColorStart:
                        if (colorDepth < kMaxTagDepth) colors[colorDepth++] = color;
                        // The style's alpha still applies, so fading a label fades its coloured words too.
                        color = {tag.color.r, tag.color.g, tag.color.b, tag.color.a * style.color.a};
                        break;
                    case RichTextTag::Kind::ColorEnd:
                        if (colorDepth > 0) color = colors[--colorDepth];
                        break;
                    case RichTextTag::Kind::SizeStart:
                        if (sizeDepth < kMaxTagDepth) sizes[sizeDepth++] = size;
                        size = tag.sizeIsPercent ? size * tag.size / 100.0f : tag.size;
                        break;
                    case RichTextTag::Kind::SizeEnd:
                        if (sizeDepth > 0) size = sizes[--sizeDepth];
                        break;
                    default:
                        break;
                }
                continue;
            }
        }
        uint32_t cp = DecodeUtf8(text, pos);
        if (cp < 0x20 && cp != '\n' && cp != '\t') continue;  // '\r' and other control bytes draw nothing
        const Font::Glyph* glyph = &font.GetGlyph(cp == '\t' ? uint32_t(' ') : cp);
        items.push_back({glyph, cp, size, color});
    }
}

float Advance(const Item& item) {
    if (item.codepoint == '\n') return 0;
    float advance = item.glyph->advance * item.size;
    return item.codepoint == '\t' ? advance * kTabSpaces : advance;
}

float KerningBetween(const Font& font, const Item& left, const Item& right) {
    if (IsSpace(left.codepoint) || IsSpace(right.codepoint)) return 0;
    return font.Kerning(left.glyph->codepoint, right.glyph->codepoint) * right.size;
}

float MeasureRange(const Font& font, const std::vector<Item>& items, size_t begin, size_t end) {
    float x = 0;
    for (size_t i = begin; i < end; ++i) x += (i > begin ? KerningBetween(font, items[i - 1], items[i]) : 0) + Advance(items[i]);
    return x;
}

// Greedy line breaking. With a positive wrapWidth a line ends before the first space of the last gap that
// still fits; a word wider than the line is broken between letters.
void BreakLines(const Font& font, const std::vector<Item>& items, float wrapWidth, float defaultSize,
                std::vector<Line>& lines) {
    lines.clear();
    const bool wrap = wrapWidth > 0;
    const float limit = wrapWidth + 0.001f;  // the width of a text measured to fit must still fit
    size_t lineStart = 0;
    float x = 0;
    float contentWidth = 0;      // pen position after the line's last non-space character
    size_t breakAt = SIZE_MAX;   // the first space of the last gap on this line
    float widthAtBreak = 0;
    auto endLine = [&](size_t end, float width) { lines.push_back({lineStart, end, width, 0}); };

    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.codepoint == '\n') {
            endLine(i, x);
            lineStart = i + 1;
            x = contentWidth = 0;
            breakAt = SIZE_MAX;
            continue;
        }
        const bool space = IsSpace(item.codepoint);
        float step = (i > lineStart ? KerningBetween(font, items[i - 1], item) : 0) + Advance(item);
        if (wrap && !space && i > lineStart && x + step > limit) {
            if (breakAt != SIZE_MAX) {
                endLine(breakAt, widthAtBreak);
                lineStart = breakAt + 1;
                while (lineStart < i && IsSpace(items[lineStart].codepoint)) ++lineStart;
                x = contentWidth = MeasureRange(font, items, lineStart, i);
                breakAt = SIZE_MAX;
                step = (i > lineStart ? KerningBetween(font, items[i - 1], item) : 0) + Advance(item);
            }
            if (i > lineStart && x + step > limit) {  // one word wider than the line
                endLine(i, x);
                lineStart = i;
                x = contentWidth = 0;
                step = Advance(item);
            }
        }
        if (space && i > lineStart && !IsSpace(items[i - 1].codepoint)) {
            breakAt = i;
            widthAtBreak = contentWidth;
        }
        x += step;
        if (!space) contentWidth = x;
    }
    if (!items.empty()) endLine(items.size(), x);

    for (Line& line : lines) {
        line.size = 0;
        for (size_t i = line.begin; i < line.end; ++i) line.size = std::max(line.size, items[i].size);
        if (line.size == 0) line.size = line.end < items.size() ? items[line.end].size : defaultSize;
    }
}

// Scratch space for one layout at a time: text is laid out on the main thread, and reusing these keeps
// steady frames free of allocations.
std::vector<Item>& ScratchItems() {
    static std::vector<Item> items;
    return items;
}
std::vector<Line>& ScratchLines() {
    static std::vector<Line> lines;
    return lines;
}

}  // namespace

Vec2 Font::Measure(std::string_view utf8, float pixelSize, bool richText) const {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.richText = richText;
    std::vector<Item>& items = ScratchItems();
    std::vector<Line>& lines = ScratchLines();
    ReadItems(*this, utf8, style, items);
    BreakLines(*this, items, 0, pixelSize, lines);
    Vec2 size{0, 0};
    for (const Line& line : lines) {
        size.x = std::max(size.x, line.width);
        size.y += LineHeight() * line.size;
    }
    return size;
}

TextLayout Font::Layout(std::string_view utf8, const TextBox& box, const TextStyle& style) const {
    TextLayout layout;
    Layout(utf8, box, style, layout);
    return layout;
}

void Font::Layout(std::string_view utf8, const TextBox& box, const TextStyle& style, TextLayout& out) const {
    out.Clear();
    std::vector<Item>& items = ScratchItems();
    std::vector<Line>& lines = ScratchLines();
    ReadItems(*this, utf8, style, items);
    const float boxWidth = box.max.x - box.min.x;
    BreakLines(*this, items, style.wrap && boxWidth > 0 ? boxWidth : 0, style.pixelSize, lines);

    float blockHeight = 0;
    for (const Line& line : lines) {
        blockHeight += LineHeight() * line.size * style.lineSpacing;
        out.size.x = std::max(out.size.x, line.width);
    }
    out.size.y = blockHeight;
    out.lineCount = int(lines.size());

    float top = box.max.y;
    if (style.alignment.vertical == VerticalAlign::Middle) top = (box.min.y + box.max.y + blockHeight) * 0.5f;
    if (style.alignment.vertical == VerticalAlign::Bottom) top = box.min.y + blockHeight;

    for (const Line& line : lines) {
        float x = box.min.x;
        if (style.alignment.horizontal == HorizontalAlign::Center) x = (box.min.x + box.max.x - line.width) * 0.5f;
        if (style.alignment.horizontal == HorizontalAlign::Right) x = box.max.x - line.width;
        const float baseline = top - ascent_ * line.size;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            if (i > line.begin) x += KerningBetween(*this, items[i - 1], item);
            const Glyph& g = *item.glyph;
            if (g.width > 0 && !IsSpace(item.codepoint)) {
                GlyphQuad quad;
                quad.size = {g.width * item.size, g.height * item.size};
                quad.center = {x + g.left * item.size + quad.size.x * 0.5f,
                               baseline + g.top * item.size - quad.size.y * 0.5f};
                quad.uvRect = g.uvRect;
                quad.color = item.color;
                quad.pixelSize = item.size;
                quad.codepoint = g.codepoint;
                out.glyphs.push_back(quad);
            }
            x += Advance(item);
        }
        top -= LineHeight() * line.size * style.lineSpacing;
    }
}

UiQuad Font::MakeUiQuad(const GlyphQuad& glyph) const {
    UiQuad quad;
    quad.shape = UiShape::Glyph;
    quad.center = glyph.center;
    quad.size = glyph.size;
    quad.color = glyph.color;
    quad.texture = texture_;
    quad.uvRect = glyph.uvRect;
    quad.sdfSoftness = distanceRange_;
    quad.sdfEdge = edgeValue_;
    return quad;
}

}  // namespace engine

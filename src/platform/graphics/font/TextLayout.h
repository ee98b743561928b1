#pragma once
// What text is laid out into, apart from the font that lays it out (platform/graphics/font/Font.h): the
// alignment and style a label asks for, and the glyph quads it gets back.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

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

}  // namespace engine

#pragma once
// The inline markup of rich text labels: <color=#RRGGBB> (or #RRGGBBAA, or a plain colour name) ... </color>,
// <size=N> (pixels, or N%) ... </size>, and <b>, <i> which this font draws as plain text. Anything else
// between angle brackets is shown as written.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Math.h"

namespace engine {

struct RichTextTag {
    enum class Kind : uint8_t { None, ColorStart, ColorEnd, SizeStart, SizeEnd, Ignored };
    Kind kind = Kind::None;  // None: not a tag; the '<' is text
    Color color{1, 1, 1, 1}; // ColorStart: the tag's colour, alpha 1 unless given
    float size = 0;          // SizeStart: pixels, or a percentage of the enclosing size when sizeIsPercent
    bool sizeIsPercent = false;
    size_t length = 0;       // bytes from '<' to '>' inclusive
};

// Reads the tag that starts at text[pos] (which must be '<').
RichTextTag ParseRichTextTag(std::string_view text, size_t pos);

}  // namespace engine

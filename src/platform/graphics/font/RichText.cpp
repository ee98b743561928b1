/*
 * Recognises one markup tag at a given position in a text and reports its kind, its length and any
 * colour or size it carries. The tag's body is copied in lower case and split at the first '=',
 * and the value goes to the colour or size parser. No state is kept between calls, so matching
 * start tags with end tags is left to the caller.
 */
#include "platform/graphics/font/RichText.h"

#include <cstdlib>

namespace engine {
namespace {

constexpr size_t kLongestTag = 40;  // longer runs between brackets are text, not markup

struct NamedColor {
    const char* name;
    unsigned rgb;
};
constexpr NamedColor kNamedColors[] = {
    {"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xFF0000},    {"green", 0x008000},
    {"lime", 0x00FF00},  {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"orange", 0xFFA500},
    {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF}, {"grey", 0x808080}, {"gray", 0x808080},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseColor(std::string_view value, Color& out) {
    if (!value.empty() && value[0] == '#') {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) return false;
        // Alpha starts at 1 and stays there for six digits: #FF8000 gives 1, 128/255 (about 0.5),
        // 0 and alpha 1.
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); i += 2) {
            int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
            if (hi < 0 || lo < 0) return false;
            channels[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (value == named.name) {
            out = ColorFromHex(named.rgb);
            return true;
        }
    }
    return false;
}

// Reads "150%" as 150 with percent set, and "24" as 24 without. Signs, exponents and spaces are
// refused; the outputs may be written even when the result is false.
bool ParseSize(std::string_view value, float& size, bool& percent) {
    percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    if (value.empty() || value.size() > 8) return false;
    for (char c : value)
        if (!((c >= '0' && c <= '9') || c == '.')) return false;
    // strtof needs a terminating zero, which a string_view does not promise. At most 8 characters
    // go into 16 zeroed bytes, so one always follows.
    char digits[16] = {};
    value.copy(digits, value.size());
    size = std::strtof(digits, nullptr);
    return size > 0 && size <= (percent ? 1000.0f : 2000.0f);
}

}  // namespace

RichTextTag ParseRichTextTag(std::string_view text, size_t pos) {
    RichTextTag tag;
    size_t close = text.find('>', pos + 1);
    // This limit also keeps the body, at most 39 characters without its brackets, within the
    // buffer below.
    if (close == std::string_view::npos || close - pos > kLongestTag) return tag;
    // Tag names and colour names read case-blind.
    char body[kLongestTag];
    size_t length = text.copy(body, close - pos - 1, pos + 1);
    for (size_t i = 0; i < length; ++i)
        if (body[i] >= 'A' && body[i] <= 'Z') body[i] = char(body[i] - 'A' + 'a');
    std::string_view inner(body, length);
    std::string_view name = inner.substr(0, inner.find('='));
    std::string_view value;
    if (name.size() < inner.size()) {
        value = inner.substr(name.size() + 1);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
    }
    bool hasValue = name.size() < inner.size();
    // Counts both brackets: "<size=150%>" at position 0 closes at 10, so its length is 11.
    tag.length = close - pos + 1;
    if (name == "color" && hasValue && ParseColor(value, tag.color)) {
        tag.kind = RichTextTag::Kind::ColorStart;
    } else if (name == "size" && hasValue && ParseSize(value, tag.size, tag.sizeIsPercent)) {
        tag.kind = RichTextTag::Kind::SizeStart;
    } else if (!hasValue && name == "/color") {
        tag.kind = RichTextTag::Kind::ColorEnd;
    } else if (!hasValue && name == "/size") {
        tag.kind = RichTextTag::Kind::SizeEnd;
    } else if (!hasValue && (name == "b" || name == "/b" || name == "i" || name == "/i")) {
        tag.kind = RichTextTag::Kind::Ignored;
    } else {
        // Clears the length and any value a failed parser left behind, so a rejected tag looks the
        // same as no tag.
        tag = RichTextTag{};
    }
    return tag;
}

}  // namespace engine

/*
 * Decodes one UTF-8 sequence per call: the lead byte sets the length, continuation bytes add six
 * bits each, and the result is range-checked before the position moves past it.
 */
#include "platform/graphics/font/Utf8.h"

namespace engine {

uint32_t DecodeUtf8(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return uint32_t(static_cast<unsigned char>(text[i])); };
    uint32_t lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // The lead byte gives the length; each length has a smallest value it may encode (no overlong forms).
    int length = 0;
    uint32_t cp = 0;
    uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return kReplacementCharacter;
    }
    // Checked before the loop so that byte() never reads past the end of the view.
    if (pos + size_t(length) > text.size()) {
        ++pos;
        return kReplacementCharacter;
    }
    for (int i = 1; i < length; ++i) {
        uint32_t next = byte(pos + size_t(i));
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacementCharacter;
        }
        // For example E2 82 AC starts with 0x2, becomes 0x82, then 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    // C0 80 has a valid shape but decodes to 0, below its minimum of 0x80, so it is refused here.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacementCharacter;
    }
    pos += size_t(length);
    return cp;
}

}  // namespace engine

#pragma once
// UTF-8 decoding for text layout.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr uint32_t kReplacementCharacter = 0xFFFD;

// The code point at `pos`, advancing `pos` past it (pos < text.size()). Malformed input (a stray continuation
// byte, an overlong form, a surrogate, a value past U+10FFFF, a sequence cut short) gives
// kReplacementCharacter and advances by one byte, so that the rest of the text still reads.
uint32_t DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace engine

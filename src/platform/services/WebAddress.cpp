/*
 * Judges and prints web addresses using nothing but their bytes: one function accepts or refuses
 * an address by its syntax, the other turns arbitrary bytes into short printable ASCII. They share
 * no state, and nothing is looked up or opened.
 */
#include "platform/services/WebAddress.h"

#include <cstdio>

#include "platform/storage/StoreFormat.h"

namespace engine {
namespace {
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}
}  // namespace

bool IsWebAddress(std::string_view address) {
    if (!IsValidUtf8(address)) return false;  // a browser would guess at such bytes; nothing to guess here
    for (char c : address) {
        // Where plain char is signed, a byte such as 0xC3 would be negative and pass for a control
        // character, refusing valid non-ASCII text.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;  // controls, NUL and space
    }
    // scheme = letter *( letter / digit / "+" / "-" / "." ) ":"
    size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(address[0])) return false;
    std::string_view scheme = address.substr(0, colon);
    for (char c : scheme)
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return false;
    if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https")) return false;

    std::string_view rest = address.substr(colon + 1);
    // For "http:" the rest is empty; substr then yields an empty view, so the address is refused
    // without reading past the end.
    if (rest.substr(0, 2) != "//") return false;
    rest.remove_prefix(2);
    return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
}

std::string PrintableAddress(std::string_view address) {
    constexpr size_t kMaxShown = 200;
    std::string out;
    // The limit counts input bytes, not output: 200 newlines become 800 characters of \x0A, then
    // "...".
    for (size_t i = 0; i < address.size() && i < kMaxShown; ++i) {
        auto byte = static_cast<unsigned char>(address[i]);
        if (byte < 0x20 || byte > 0x7e) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(byte));
            out += hex;
        } else {
            out += char(byte);
        }
    }
    if (address.size() > kMaxShown) out += "...";
    return out;
}

}  // namespace engine

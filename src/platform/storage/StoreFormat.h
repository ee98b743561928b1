#pragma once
// The text format of a save store, the same for every backend (a file, a localStorage entry); shown
// compact here, written indented:
//
//   {"format": "vantorro-preferences", "version": 1,
//    "values": {"levelSaveID": {"int": 3}, "musicVolume": {"float": 0.5}, "playerName": {"string": "Rider"}}}
//
//   {"format": "vantorro-savekit", "version": 1,
//    "values": {"0motorown": {"bool": true}, "Currencycoins": {"long": 1200}}}
//
// Every value carries its type, so a 32-bit int and a 64-bit integer of the same number stay apart. A
// float is written as a decimal that reads back to exactly the same bits; a float that is not finite
// (infinity, NaN) has no JSON number and is written as its bit pattern: {"floatBits": 2143289344}.
// Keys and strings are UTF-8 text, escaped by JSON, so the stored text is always valid UTF-8.
//
// A text that is not JSON, not of this kind or of another version, larger than kMaxStoreTextBytes or
// nested deeper than kMaxStoreNesting is damaged as a whole. In a text of the right kind, an entry that
// is not one of the typed forms above (an unknown type, a number out of its type's range, a string
// where a number belongs) is left out and the rest is kept.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/storage/StoreBackend.h"  // kMaxStoreTextBytes

namespace engine {

// One stored value. The preference store uses int, float and string; the save kit bool and long.
using StoreValue = std::variant<std::int32_t, float, std::string, bool, std::int64_t>;
using StoreMap = std::map<std::string, StoreValue, std::less<>>;

inline constexpr int kStoreFormatVersion = 1;
inline constexpr int kMaxStoreNesting = 16;  // objects and arrays inside each other; a store uses 3

// What DecodeStore made of a stored text.
struct StoreDecode {
    enum class Status {
        kOk,        // every entry was read
        kPartial,   // the file is ours, but some entries were not understood and were left out
        kDamaged,   // not a store of this kind at all (bad JSON, truncated, foreign, another version)
    };
    Status status = Status::kOk;
    StoreMap values;        // everything that was understood (empty when kDamaged)
    int droppedCount = 0;   // entries left out (kPartial)
    std::string problem;    // what is wrong, for the log line (kPartial, kDamaged)
};

// `format` names the kind of store ("vantorro-preferences"); a text of another kind is kDamaged.
std::string EncodeStore(const StoreMap& values, std::string_view format);
StoreDecode DecodeStore(std::string_view text, std::string_view format);

// True when some object or array of the JSON text `text` lies more than `limit` deep. A scan of the text
// alone, without parsing or recursion, so that any input may be given, however deep; unbalanced or
// broken text is the parser's to refuse.
bool JsonNestsDeeperThan(std::string_view text, int limit);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
// Only such keys and strings can be stored.
bool IsValidUtf8(std::string_view text);

}  // namespace engine

#include "platform/storage/StoreFormat.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {
using Json = nlohmann::json;

std::uint32_t FloatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FloatFromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

Json EncodeValue(const StoreValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                return {{"int", v}};
            } else if constexpr (std::is_same_v<T, float>) {
                if (std::isfinite(v)) return {{"float", double(v)}};
                return {{"floatBits", FloatBits(v)}};
            } else if constexpr (std::is_same_v<T, std::string>) {
                return {{"string", v}};
            } else if constexpr (std::is_same_v<T, bool>) {
                return {{"bool", v}};
            } else {
                return {{"long", v}};
            }
        },
        value);
}

// The integer held by `j` when it is a JSON integer that fits in Int.
template <typename Int>
bool ReadInteger(const Json& j, Int& out) {
    using Limits = std::numeric_limits<Int>;
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > std::uint64_t(Limits::max())) return false;
        out = Int(u);
        return true;
    }
    if (j.is_number_integer()) {
        const auto i = j.get<std::int64_t>();
        const bool fits = i < 0 ? Limits::is_signed && i >= std::int64_t(Limits::min())
                                : std::uint64_t(i) <= std::uint64_t(Limits::max());
        if (!fits) return false;
        out = Int(i);
        return true;
    }
    return false;
}

// One entry: an object with exactly one member naming the type. False when it is anything else.
bool DecodeValue(const Json& entry, StoreValue& out) {
    if (!entry.is_object() || entry.size() != 1) return false;
    const auto member = entry.begin();
    const std::string& type = member.key();
    const Json& j = member.value();
    if (type == "int") {
        std::int32_t v;
        if (!ReadInteger(j, v)) return false;
        out = v;
    } else if (type == "long") {
        std::int64_t v;
        if (!ReadInteger(j, v)) return false;
        out = v;
    } else if (type == "float") {
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        // Only finite floats are written as numbers; anything beyond float range was not written by us.
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
        out = float(d);
    } else if (type == "floatBits") {
        std::uint32_t bits;
        if (!ReadInteger(j, bits)) return false;
        out = FloatFromBits(bits);
    } else if (type == "string") {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
    } else if (type == "bool") {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
    } else {
        return false;
    }
    return true;
}

// A value from the file, quoted and escaped, safe to put in a one-line log message. An object or an
// array is only named: its contents could be anything, of any size.
std::string Quoted(const Json& j) {
    if (j.is_object()) return "(an object)";
    if (j.is_array()) return "(an array)";
    std::string text = j.dump(-1, ' ', true, Json::error_handler_t::replace);
    constexpr size_t kMaxShown = 40;
    if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
    return text;
}
}  // namespace

std::string EncodeStore(const StoreMap& values, std::string_view format) {
    // The map's keys are sorted already, as a JSON object keeps them.
    Json entries = Json::object();
    for (const auto& [key, value] : values) entries[key] = EncodeValue(value);
    // Keys and strings are checked to be UTF-8 when they are set, so nothing is replaced here; the
    // handler only keeps dump() from ever throwing.
    const auto dump = [](const Json& j, int indent) { return j.dump(indent, ' ', false, Json::error_handler_t::replace); };
    // The header's fields first, as a reader expects them, then the values one level in (a dump never
    // holds a raw line break but its own).
    std::string text = "{\n  \"format\": " + dump(std::string(format), -1) + ",\n  \"version\": " +
                       dump(kStoreFormatVersion, -1) + ",\n  \"values\": ";
    const std::string list = dump(entries, 2);
    for (char c : list) {
        text += c;
        if (c == '\n') text += "  ";
    }
    return text + "\n}\n";
}

StoreDecode DecodeStore(std::string_view text, std::string_view format) {
    StoreDecode out;
    auto damaged = [&out](std::string problem) {
        out.status = StoreDecode::Status::kDamaged;
        out.values.clear();
        out.problem = std::move(problem);
        return out;
    };
    if (text.empty()) return damaged("the file is empty");
    if (text.size() > kMaxStoreTextBytes)
        return damaged("larger than a save can be (" + std::to_string(text.size()) + " bytes)");
    // Our own texts nest three deep. Looking at a text nested thousands deep would take as deep a
    // recursion (printing it, copying it, comparing it), enough to overflow the stack.
    if (JsonNestsDeeperThan(text, kMaxStoreNesting))
        return damaged("nested deeper than a save file (more than " + std::to_string(kMaxStoreNesting) + " levels)");
    const Json doc = Json::parse(text.data(), text.data() + text.size(), nullptr, false);
    if (doc.is_discarded()) return damaged("not valid JSON text (truncated, or not a save file)");
    if (!doc.is_object()) return damaged("not a save file (no JSON object at the top)");

    const auto formatField = doc.find("format");
    if (formatField == doc.end()) return damaged("not a save file (no format field)");
    if (!formatField->is_string() || formatField->get_ref<const std::string&>() != format)
        return damaged("a file of another kind (format " + Quoted(*formatField) + ")");

    const auto versionField = doc.find("version");
    if (versionField == doc.end()) return damaged("no format version");
    std::int64_t version = 0;
    if (!ReadInteger(*versionField, version) || version != kStoreFormatVersion)
        return damaged("format version " + Quoted(*versionField) + ", this game reads version " +
                       std::to_string(kStoreFormatVersion));

    const auto valuesField = doc.find("values");
    if (valuesField == doc.end() || !valuesField->is_object()) return damaged("its values are not a JSON object");

    for (const auto& [key, entry] : valuesField->items()) {
        StoreValue value;
        if (DecodeValue(entry, value))
            out.values.emplace(key, std::move(value));
        else
            ++out.droppedCount;
    }
    if (out.droppedCount > 0) {
        out.status = StoreDecode::Status::kPartial;
        out.problem = std::to_string(out.droppedCount) + (out.droppedCount == 1 ? " entry" : " entries") +
                      " of unknown type or out of range";
    }
    return out;
}

bool JsonNestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

bool IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) lo = 0xA0;       // no overlong forms
            if (c == 0xED) hi = 0x9F;       // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) lo = 0x90;       // no overlong forms
            if (c == 0xF4) hi = 0x8F;       // nothing above U+10FFFF
        } else {
            return false;
        }
        if (n - i < length) return false;
        if (s[i + 1] < lo || s[i + 1] > hi) return false;
        for (size_t k = 2; k < length; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF) return false;
        i += length;
    }
    return true;
}

}  // namespace engine

// The stored text: every value type survives a write and a read exactly, and texts that are not ours
// are recognised instead of being half-read.
#include "platform/storage/StoreFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace engine {
namespace {

// Runs EncodeStore and DecodeStore as a pair, then feeds DecodeStore hand-written text that an
// encoder would have no reason to produce, and checks IsValidUtf8 on its own. A decode ends here
// in one of three ways: kOk with the full map, kPartial with bad entries left out and counted, or
// kDamaged with no values and a short problem text. The tests share nothing but this format name
// and the small helpers after it. The JSON literals spell the name out again, so changing it here
// means changing them too.
constexpr const char* kFormat = "vantorro-preferences";

// Copies the bytes instead of converting the number: a plain conversion would turn 0x7fc00000 into
// 2143289344.0 rather than a NaN.
float FromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The inverse of FromBits. Comparing the integers is stricter than comparing floats, where a NaN
// differs from itself and -0.0 equals 0.0.
std::uint32_t Bits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// The status is an EXPECT because gtest's ASSERT macros need a function returning void. After a
// failed decode the caller still gets a map and goes on to its own checks.
StoreMap RoundTrip(const StoreMap& values) {
    const StoreDecode decoded = DecodeStore(EncodeStore(values, kFormat), kFormat);
    EXPECT_EQ(decoded.status, StoreDecode::Status::kOk) << decoded.problem;
    return decoded.values;
}

TEST(StoreFormat, EveryTypeAndExtremeSurvivesARoundTrip) {
    using I32 = std::numeric_limits<std::int32_t>;
    using I64 = std::numeric_limits<std::int64_t>;
    // The explicit types choose which alternative each entry holds. The length 3 on the last
    // string keeps its nul and the "b" after it; without it the text would end at "a".
    const StoreMap values = {
        {"int min", I32::min()}, {"int max", I32::max()}, {"int zero", std::int32_t(0)},
        {"long min", I64::min()}, {"long max", I64::max()}, {"long minus one", std::int64_t(-1)},
        {"true", true}, {"false", false},
        {"text", std::string("line one\nline \"two\"\t\\ ключ 😀")},
        {"empty text", std::string()},
        {"nul inside", std::string("a\0b", 3)},
    };
    EXPECT_EQ(RoundTrip(values), values);
    // A long that fits in an int stays a long, and the other way round.
    const StoreMap small = {{"a", std::int64_t(5)}, {"b", std::int32_t(5)}};
    const StoreMap back = RoundTrip(small);
    // Both entries hold 5, so a look at the number alone would not notice a long that came back as
    // an int.
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(back.at("a")));
    EXPECT_TRUE(std::holds_alternative<std::int32_t>(back.at("b")));
}

TEST(StoreFormat, FloatsKeepTheirExactBits) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so that case really stores the neighbouring
    // 16777216.
    const std::uint32_t cases[] = {
        Bits(0.1f), Bits(1.0f / 3.0f), Bits(-0.0f), Bits(0.0f),
        Bits(std::numeric_limits<float>::denorm_min()), Bits(std::numeric_limits<float>::min()),
        Bits(std::numeric_limits<float>::max()), Bits(std::numeric_limits<float>::lowest()),
        Bits(16777217.0f), Bits(std::numeric_limits<float>::infinity()),
        Bits(-std::numeric_limits<float>::infinity()),
        0x7fc00000u,  // quiet NaN
        0x7fc12345u,  // NaN with a payload
        0xffc00001u,  // negative NaN
        0x7f800001u,  // signalling NaN
    };
    for (const std::uint32_t bits : cases) {
        const StoreMap back = RoundTrip({{"f", FromBits(bits)}});
        // An ASSERT, because std::get throws when the entry holds another type.
        ASSERT_TRUE(std::holds_alternative<float>(back.at("f"))) << std::hex << bits;
        EXPECT_EQ(Bits(std::get<float>(back.at("f"))), bits) << std::hex << bits;
    }
}

TEST(StoreFormat, OddKeysSurviveARoundTrip) {
    StoreMap values;
    const std::string keys[] = {"", " ", "two words", "\"quoted\"", "new\nline", "tab\there", "back\\slash",
                                "ключ", "鍵", "😀", std::string("nul\0inside", 10), "{\"values\":{}}", "0motorown"};
    std::int32_t n = 0;
    // Each key gets its own number, so two keys that were swapped or merged on the way would make
    // the maps differ.
    for (const auto& key : keys) values[key] = n++;
    EXPECT_EQ(RoundTrip(values), values);
}

TEST(StoreFormat, TheTextIsValidUtf8) {
    const std::string text = EncodeStore({{"ключ\n", std::string("😀\x01")}}, kFormat);
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_EQ(text.find('\n' + std::string("\x01")), std::string::npos);  // control characters are escaped
}

TEST(StoreFormat, TextsThatAreNotOurStoreAreDamaged) {
    const std::string valid = EncodeStore({{"levelSaveID", std::int32_t(4)}}, kFormat);
    // sizeof less the terminator gives the length below, since the bytes include nuls and a
    // C-string length would stop after the first eight.
    constexpr char kPicture[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe";  // the start of an image file
    struct Case {
        const char* what;
        std::string text;
    };
    // The cases go from text that does not parse to sound JSON with a wrong header. 1e400 is
    // beyond the largest double, about 1.8e308, and costs the whole text; the 1e39 in the entry
    // test further down fits a double but not a float, and costs only its own entry.
    const Case cases[] = {
        {"empty", ""},
        {"bad JSON", "{\"format\": \"vantorro-preferences\", "},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"trailing garbage", valid + "}"},
        {"number beyond double", R"({"format": "vantorro-preferences", "version": 1, "values": {"f": {"float": 1e400}}})"},
        {"binary", std::string(kPicture, sizeof kPicture - 1)},
        {"not an object", "[1, 2, 3]"},
        {"no format", R"({"version": 1, "values": {}})"},
        {"another store", R"({"format": "vantorro-savekit", "version": 1, "values": {}})"},
        {"a foreign program's JSON", R"({"name": "settings", "volume": 3})"},
        {"format not a string", R"({"format": 7, "version": 1, "values": {}})"},
        {"newer version", R"({"format": "vantorro-preferences", "version": 2, "values": {}})"},
        {"version not a number", R"({"format": "vantorro-preferences", "version": "1", "values": {}})"},
        {"no version", R"({"format": "vantorro-preferences", "values": {}})"},
        {"values an array", R"({"format": "vantorro-preferences", "version": 1, "values": []})"},
        {"no values", R"({"format": "vantorro-preferences", "version": 1})"},
        {"invalid UTF-8", "{\"format\": \"vantorro-preferences\", \"version\": 1, \"values\": {\"\xc3\x28\": {\"int\": 1}}}"},
    };
    for (const auto& c : cases) {
        const StoreDecode decoded = DecodeStore(c.text, kFormat);
        EXPECT_EQ(decoded.status, StoreDecode::Status::kDamaged) << c.what;
        EXPECT_TRUE(decoded.values.empty()) << c.what;
        EXPECT_FALSE(decoded.problem.empty()) << c.what;
        EXPECT_EQ(decoded.problem.find('\n'), std::string::npos) << c.what;  // it goes on one log line
    }
}

TEST(StoreFormat, ATextNestedDeeplyOrTooLargeIsDamagedInOneShortLine) {
    const std::string open(100000, '['), close(100000, ']');
    struct Case {
        const char* what;
        std::string text;
    };
    // The last case is a complete, valid store followed by spaces, which JSON allows, so its size
    // alone makes it damaged.
    const Case cases[] = {
        {"format nested deep", R"({"format": )" + open + close + R"(, "version": 1, "values": {}})"},
        {"version nested deep", R"({"format": "vantorro-preferences", "version": )" + open + close + R"(, "values": {}})"},
        {"an entry nested deep", R"({"format": "vantorro-preferences", "version": 1, "values": {"a": )" + open + close + "}}"},
        {"never closed", open},
        {"more than a save can be", R"({"format": "vantorro-preferences", "version": 1, "values": {}})" +
                                        std::string(kMaxStoreTextBytes, ' ')},
    };
    for (const auto& c : cases) {
        const StoreDecode decoded = DecodeStore(c.text, kFormat);
        EXPECT_EQ(decoded.status, StoreDecode::Status::kDamaged) << c.what;
        // The inputs run to 100000 characters and more, so this bound fails if the problem text
        // quotes what it found.
        EXPECT_LT(decoded.problem.size(), 120u) << c.what << ": " << decoded.problem;
    }
    // A field that is an object is named, not printed: its contents could be anything.
    const StoreDecode shallow = DecodeStore(R"({"format": {"a": [1, 2]}, "version": 1, "values": {}})", kFormat);
    EXPECT_EQ(shallow.problem, "a file of another kind (format (an object))");
    // Brackets inside strings are text, not nesting.
    const StoreDecode quoted = DecodeStore(EncodeStore({{open, std::string(close + "\\\"[")}}, kFormat), kFormat);
    // The value ends in a backslash, a quote and an opening bracket. Taking the escaped quote for
    // the end of the string would make that bracket count as nesting.
    EXPECT_EQ(quoted.status, StoreDecode::Status::kOk);
}

TEST(StoreFormat, EntriesOfTheWrongTypeAreDroppedAndTheRestKept) {
    // The too-big int and long are each one past their type's maximum. The last entry shows that a
    // float may be written as a whole number: 2 is read as 2.0f.
    const std::string text = R"({"format": "vantorro-preferences", "version": 1, "values": {
        "good int": {"int": -7},
        "good long": {"long": -9223372036854775808},
        "int too big": {"int": 2147483648},
        "int as float": {"int": 2.5},
        "long too big": {"long": 9223372036854775808},
        "float too big": {"float": 1e39},
        "bits negative": {"floatBits": -1},
        "bool as number": {"bool": 1},
        "string as number": {"string": 5},
        "unknown type": {"colour": "red"},
        "two types": {"int": 1, "bool": true},
        "bare number": 3,
        "good float": {"float": 2}
    }})";
    const StoreDecode decoded = DecodeStore(text, kFormat);
    EXPECT_EQ(decoded.status, StoreDecode::Status::kPartial);
    // Thirteen entries less the three good ones.
    EXPECT_EQ(decoded.droppedCount, 10);
    const StoreMap expected = {{"good int", std::int32_t(-7)},
                               {"good long", std::numeric_limits<std::int64_t>::min()},
                               {"good float", 2.0f}};
    EXPECT_EQ(decoded.values, expected);
}

TEST(StoreFormat, Utf8Validation) {
    struct Case {
        std::string text;
        bool valid;
    };
    // Both overlong cases spell "/" (0x2F), in two and three bytes instead of one. The surrogate
    // is U+D800, and the one above the limit is U+110000, the first code point past it. The last
    // row has a byte that UTF-8 never uses, a continuation byte with no lead, and a three-byte
    // sequence missing its last byte.
    const Case cases[] = {
        {"", true}, {"plain", true}, {"ключ", true}, {"😀", true}, {std::string("\0", 1), true},
        {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF
        {"\xc3", false},              // cut short
        {"\xc0\xaf", false},          // overlong
        {"\xe0\x80\xaf", false},      // overlong
        {"\xed\xa0\x80", false},      // surrogate
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\xff", false}, {"\x80", false}, {"a\xe2\x82", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace engine

#pragma once
// The preference store: 32-bit ints, floats and strings by key, for settings and progress (the level
// number, the sound switch, the chosen colour). Changes live in memory until Save() writes them, and the
// game saves after every change. Keys are any UTF-8 text (empty, spaces, quotes, newlines included).
// Main thread only.
//
// By default the values live in <data directory>/preferences.json, opened on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/StoreBackend.h"

namespace engine {

class Preferences {
public:
    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    // Every stored number the game acts on is read this way, with the range its rules allow: a value
    // outside (an old build's, a hand-edited file's) is brought to the nearest bound with one log line,
    // and the next Save stores the corrected value. `defaultValue` must lie in the range.
    //   Preferences::GetInt("prizeLevelSaveID", 0, 0, 9);   Preferences::GetInt("volumeSaveID", 0, 0, 1);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue, std::int32_t min, std::int32_t max);
    static void SetFloat(std::string_view key, float value);  // any float, NaN and infinities too, bit for bit
    static float GetFloat(std::string_view key, float defaultValue = 0);
    // `value` must be UTF-8 text, like the key; anything else is refused with a log line.
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // A Get of another type than the key holds returns the default; the next Set replaces the value.

    static bool HasKey(std::string_view key);  // holds a value of any type
    static void DeleteKey(std::string_view key);
    static void DeleteAll();  // in memory, like every change: Save() makes it stick

    // Writes every change to the backend. True once the values are stored (also when nothing changed);
    // false when the write failed: logged, nothing lost, the next Save tries again.
    static bool Save();

    // Installs the backend (the web build's localStorage, a file elsewhere) and loads its values at once.
    static void UseBackend(std::unique_ptr<StoreBackend> backend);
    static void ResetForTests();  // an empty memory backend
};

}  // namespace engine

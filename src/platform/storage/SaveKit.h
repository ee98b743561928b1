#pragma once
// The key-value save kit: booleans and 64-bit integers by key, for the wallet's balances and the shop's
// ownership flags. Every Save is written through at once (the wallet relies on each currency event
// being on disk when it returns); saving the value a key already holds writes nothing. Main thread only.
//
// By default the values live in <data directory>/savekit.json, opened on first use.
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/storage/StoreBackend.h"

namespace engine {

class SaveKit {
public:
    // True once the value is stored; false when the write failed (logged; the value is kept in memory
    // and the next Save or DeleteAll writes it).
    static bool Save(std::string_view key, bool value);
    static bool Save(std::string_view key, std::int64_t value);
    // Other signed integers (an int amount) are saved as 64-bit integers, not as booleans.
    template <typename Int>
        requires(std::is_integral_v<Int> && std::is_signed_v<Int> && !std::is_same_v<Int, std::int64_t>)
    static bool Save(std::string_view key, Int value) {
        return Save(key, std::int64_t(value));
    }
    static bool Save(std::string_view key, const char* value) = delete;  // a text would quietly save `true`

    // The stored value, or `defaultValue` when the key holds nothing, or a value of the other type.
    static bool LoadBool(std::string_view key, bool defaultValue);
    static std::int64_t LoadLong(std::string_view key, std::int64_t defaultValue);
    // The stored value brought into [min, max], with one log line when it was outside (a balance can
    // never be negative: LoadLong("Currencycoins", 0, 0, limit)). The correction is written at the next
    // Save. `defaultValue` must lie in the range.
    static std::int64_t LoadLong(std::string_view key, std::int64_t defaultValue, std::int64_t min, std::int64_t max);

    static bool DeleteAll();  // erases every entry, written through like Save

    static void UseBackend(std::unique_ptr<StoreBackend> backend);  // loads its values at once
    static void ResetForTests();  // an empty memory backend
};

}  // namespace engine

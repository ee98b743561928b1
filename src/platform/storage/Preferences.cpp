/*
 * A static front for one process-wide key-value store. Setters wrap the value in its exact stored
 * type and getters unwrap it or fall back to the default, while loading, range correction and
 * writing are left to the store.
 */
#include "platform/storage/Preferences.h"

#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryBackend.h"

namespace engine {
namespace {
// Built on the first call, so it is ready even for code that runs before main.
KeyValueStore& Store() {
    static KeyValueStore store({"preferences", "vantorro-preferences", "preferences.json"});
    return store;
}

// T has to be one of the stored types. A missing key and a type mismatch both end in a null
// `typed`, so callers cannot tell them apart; HasKey can.
template <typename T>
T Get(std::string_view key, T defaultValue) {
    const StoreValue* value = Store().Find(key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : defaultValue;
}
}  // namespace

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    Store().Set(key, StoreValue(std::in_place_type<std::int32_t>, value));
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) { return Get(key, defaultValue); }

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue, std::int32_t min,
                                 std::int32_t max) {
    return Store().FindInRange(key, defaultValue, min, max);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store().Set(key, StoreValue(std::in_place_type<float>, value));
}

float Preferences::GetFloat(std::string_view key, float defaultValue) { return Get(key, defaultValue); }

void Preferences::SetString(std::string_view key, std::string_view value) {
    // Naming the alternative builds the std::string directly from the view, with no conversion
    // left to overload choice.
    Store().Set(key, StoreValue(std::in_place_type<std::string>, value));
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    // Converted first so that T becomes std::string, the type SetString stores; a string_view is
    // not what the value holds.
    return Get(key, std::string(defaultValue));
}

bool Preferences::HasKey(std::string_view key) { return Store().Find(key) != nullptr; }
void Preferences::DeleteKey(std::string_view key) { Store().Erase(key); }
void Preferences::DeleteAll() { Store().Clear(); }
bool Preferences::Save() { return Store().Flush(); }
void Preferences::UseBackend(std::unique_ptr<StoreBackend> backend) { Store().UseBackend(std::move(backend)); }
void Preferences::ResetForTests() { Store().UseBackend(std::make_unique<MemoryBackend>()); }

}  // namespace engine

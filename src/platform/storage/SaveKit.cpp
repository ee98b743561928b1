/*
 * Puts typed save and load calls in front of one shared key-value store. A save compares the new
 * value with the held one, sets it and flushes before returning, so its result covers the write as
 * well. A load falls back to the caller's default when the key is missing or holds the other type.
 */
#include "platform/storage/SaveKit.h"

#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryBackend.h"

namespace engine {
namespace {
KeyValueStore& Store() {
    static KeyValueStore store({"save kit", "vantorro-savekit", "savekit.json"});
    return store;
}

template <typename T>
bool SaveThrough(std::string_view key, T value) {
    KeyValueStore& store = Store();
    // The shop saves every flag of every item at once; only the ones that changed cost a write.
    const StoreValue* held = store.Find(key);
    // Null for a value of the other type too, which the new one then replaces.
    const T* typed = held ? std::get_if<T>(held) : nullptr;
    // An unchanged value still goes on to the flush while the store is dirty, so a write that
    // failed earlier is tried again.
    if (typed && *typed == value && !store.IsDirty()) return true;
    // Naming the alternative keeps T exactly, with no conversion choosing another member of the
    // variant.
    if (!store.Set(key, StoreValue(std::in_place_type<T>, value))) return false;
    return store.Flush();
}

template <typename T>
T Load(std::string_view key, T defaultValue) {
    const StoreValue* value = Store().Find(key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : defaultValue;
}
}  // namespace

bool SaveKit::Save(std::string_view key, bool value) { return SaveThrough(key, value); }
bool SaveKit::Save(std::string_view key, std::int64_t value) { return SaveThrough(key, value); }
bool SaveKit::LoadBool(std::string_view key, bool defaultValue) { return Load(key, defaultValue); }
std::int64_t SaveKit::LoadLong(std::string_view key, std::int64_t defaultValue) { return Load(key, defaultValue); }
std::int64_t SaveKit::LoadLong(std::string_view key, std::int64_t defaultValue, std::int64_t min, std::int64_t max) {
    return Store().FindInRange(key, defaultValue, min, max);
}

bool SaveKit::DeleteAll() {
    Store().Clear();
    return Store().Flush();
}

void SaveKit::UseBackend(std::unique_ptr<StoreBackend> backend) { Store().UseBackend(std::move(backend)); }
void SaveKit::ResetForTests() { Store().UseBackend(std::make_unique<MemoryBackend>()); }

}  // namespace engine

/*
 * Reads, writes and deletes text in the page's localStorage from C++. The JavaScript bodies make
 * the browser calls and turn a thrown exception into returned text; BrowserStorage turns what they
 * hand back into StoreRead and StoreResult values. That text arrives as a malloc'd buffer which
 * Take copies and frees, so each non-null pointer must go through Take exactly once.
 */
#include "platform/backend/web/BrowserStorage.h"

#include <cstdlib>
#include <string>

#include <emscripten/emscripten.h>

namespace engine {
namespace {

// Every function hands back a malloc'd UTF-8 text (the value or the error) and its kind in *kind:
// 0 missing, 1 text, 2 failed. Access itself can throw (storage switched off, a sandboxed frame), so every
// use of localStorage sits inside try.
EM_JS(char*, vantorro_storage_get, (const char* key, int keyBytes, int* kind), {
    var result = null;
    var status = 2;
    try {
        // The byte count travels with the pointer because a string_view need not end in a zero
        // byte; without it UTF8ToString could read on past the key.
        var value = window.localStorage.getItem(UTF8ToString(key, keyBytes));
        // getItem gives null only for an absent key, so a stored empty string still counts as
        // text, with status 1.
        status = value === null ? 0 : 1;
        result = value === null ? "" : value;
    } catch (e) {
        result = String((e && e.name) || e);
    }
    HEAP32[kind >> 2] = status;
    var bytes = lengthBytesUTF8(result) + 1;
    var out = _malloc(bytes);
    stringToUTF8(result, out, bytes);
    return out;
});

// Null means success; otherwise the result is the error's name, which the caller must free.
EM_JS(char*, vantorro_storage_set, (const char* key, int keyBytes, const char* text, int textBytes), {
    try {
        window.localStorage.setItem(UTF8ToString(key, keyBytes), UTF8ToString(text, textBytes));
        return 0;
    } catch (e) {
        var message = String((e && e.name) || e);
        // lengthBytesUTF8 leaves out the closing zero byte, hence the extra one.
        var bytes = lengthBytesUTF8(message) + 1;
        var out = _malloc(bytes);
        stringToUTF8(message, out, bytes);
        return out;
    }
});

EM_JS(char*, vantorro_storage_remove, (const char* key, int keyBytes), {
    try {
        // Removing an absent key does not throw, so it counts as success.
        window.localStorage.removeItem(UTF8ToString(key, keyBytes));
        return 0;
    } catch (e) {
        var message = String((e && e.name) || e);
        var bytes = lengthBytesUTF8(message) + 1;
        var out = _malloc(bytes);
        stringToUTF8(message, out, bytes);
        return out;
    }
});

std::string Take(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

// A browser error name as a reason a player's developer can act on.
std::string Reason(const std::string& error) {
    if (error == "QuotaExceededError") return "the browser's storage for this site is full (QuotaExceededError)";
    if (error == "SecurityError") return "the browser forbids storage for this page (SecurityError)";
    return error.empty() ? "unknown browser error" : error;
}

class BrowserStorage final : public WebStorage {
public:
    StoreRead Get(std::string_view key) override {
        int kind = 2;
        std::string text = Take(vantorro_storage_get(key.data(), int(key.size()), &kind));
        if (kind == 0) return {StoreRead::Kind::kMissing, {}, {}};
        if (kind == 1) return {StoreRead::Kind::kText, std::move(text), {}};
        return {StoreRead::Kind::kFailed, {}, Reason(text)};
    }

    StoreResult Set(std::string_view key, std::string_view text) override {
        char* error = vantorro_storage_set(key.data(), int(key.size()), text.data(), int(text.size()));
        // Tested before Take, which would turn null and an empty error name into the same empty
        // string.
        if (!error) return {true, {}};
        return {false, Reason(Take(error))};
    }

    StoreResult Remove(std::string_view key) override {
        char* error = vantorro_storage_remove(key.data(), int(key.size()));
        if (!error) return {true, {}};
        return {false, Reason(Take(error))};
    }
};

}  // namespace

std::shared_ptr<WebStorage> BrowserLocalStorage() { return std::make_shared<BrowserStorage>(); }

}  // namespace engine

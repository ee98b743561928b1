#pragma once
// The page's key-value text storage (the browser's localStorage) as the web backends see it: whole texts
// by key. BrowserStorage.h gives the browser's own; the unit tests give one of their own.
#include <string_view>

#include "platform/storage/StoreBackend.h"

namespace engine {

class WebStorage {
public:
    virtual ~WebStorage() = default;
    // kMissing when the key holds nothing, kText with the text, kFailed when the browser refuses access
    // (storage switched off, a private window that forbids it) with the reason in `error`.
    virtual StoreRead Get(std::string_view key) = 0;
    // Replaces the key's text, all or nothing. Fails when the browser's quota is full or access is refused.
    virtual StoreResult Set(std::string_view key, std::string_view text) = 0;
    virtual StoreResult Remove(std::string_view key) = 0;  // removing a missing key succeeds
};

}  // namespace engine

#pragma once
// A save store kept under one localStorage key (e.g. "vantorro.preferences"), holding the same text as
// the desktop's file. The browser writes one key all or nothing, so a failed write (the quota is full)
// leaves the previous text in place.
#include <memory>
#include <string>

#include "platform/backend/web/WebStorage.h"
#include "platform/storage/StoreBackend.h"

namespace engine {

class LocalStorageBackend final : public StoreBackend {
public:
    LocalStorageBackend(std::shared_ptr<WebStorage> storage, std::string key);

    const std::string& key() const { return key_; }

    StoreRead Read() override;
    StoreResult Write(std::string_view text) override;
    // Moves the text to "<key>.damaged-<UTC time>" (with "-2", "-3"... when that key is taken, so an
    // earlier copy is never replaced), then removes the key. `detail` names the new key.
    StoreResult SetAside() override;
    std::string Name() const override { return "localStorage \"" + key_ + "\""; }

private:
    std::shared_ptr<WebStorage> storage_;
    std::string key_;
};

// A key under which nothing is stored yet, starting from `base` ("<base>", "<base>-2", "<base>-3"...);
// empty when the storage cannot be read.
std::string FreeStorageKey(WebStorage& storage, const std::string& base);

}  // namespace engine

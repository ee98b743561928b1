/*
 * Keeps one text under one key of a WebStorage and can move a damaged text to a fresh key. Nothing
 * is cached, so each call asks the storage again.
 */
#include "platform/backend/web/LocalStorageBackend.h"

#include <utility>

#include "platform/services/JsonLineLog.h"

namespace engine {

LocalStorageBackend::LocalStorageBackend(std::shared_ptr<WebStorage> storage, std::string key)
    : storage_(std::move(storage)), key_(std::move(key)) {}

StoreRead LocalStorageBackend::Read() { return storage_->Get(key_); }

StoreResult LocalStorageBackend::Write(std::string_view text) { return storage_->Set(key_, text); }

StoreResult LocalStorageBackend::SetAside() {
    StoreRead current = storage_->Get(key_);
    if (current.kind == StoreRead::Kind::kFailed) return {false, current.error};
    // With nothing to move this is a success, but its detail is then a message and not a key name.
    if (current.kind == StoreRead::Kind::kMissing) return {true, "nothing (the key was empty)"};

    const std::string aside = FreeStorageKey(*storage_, key_ + ".damaged-" + UtcTimestamp());
    if (aside.empty()) return {false, "cannot look for a free key"};
    // The copy must succeed before the original is removed; the other order could lose the only
    // text.
    if (StoreResult kept = storage_->Set(aside, current.text); !kept.ok) return kept;
    if (StoreResult removed = storage_->Remove(key_); !removed.ok) {
        // The copy is safe; the original stays too, so nothing is lost either way.
        return {false, "kept a copy as " + aside + " but cannot clear the key: " + removed.detail};
    }
    return {true, aside};
}

// Tries base, then base-2, base-3 and so on. A failed read returns an empty name, which also keeps
// the loop from running forever on unreadable storage.
std::string FreeStorageKey(WebStorage& storage, const std::string& base) {
    std::string candidate = base;
    for (int n = 2;; ++n) {
        StoreRead existing = storage.Get(candidate);
        if (existing.kind == StoreRead::Kind::kMissing) return candidate;
        if (existing.kind == StoreRead::Kind::kFailed) return {};
        candidate = base + "-" + std::to_string(n);
    }
}

}  // namespace engine

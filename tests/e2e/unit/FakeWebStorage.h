#pragma once
// A page's localStorage for the tests: a map of texts, with switches for the browser's refusals.
#include <map>
#include <string>

#include "platform/backend/web/WebStorage.h"

class FakeWebStorage final : public engine::WebStorage {
public:
    std::map<std::string, std::string> items;
    bool refuseAccess = false;  // every call fails, as with storage switched off
    bool full = false;          // every Set fails, as when the quota is used up

    engine::StoreRead Get(std::string_view key) override {
        using Kind = engine::StoreRead::Kind;
        if (refuseAccess) return {Kind::kFailed, {}, "SecurityError"};
        auto it = items.find(std::string(key));
        if (it == items.end()) return {Kind::kMissing, {}, {}};
        return {Kind::kText, it->second, {}};
    }
    engine::StoreResult Set(std::string_view key, std::string_view text) override {
        if (refuseAccess) return {false, "SecurityError"};
        if (full) return {false, "QuotaExceededError"};
        items[std::string(key)] = std::string(text);
        return {true, {}};
    }
    engine::StoreResult Remove(std::string_view key) override {
        if (refuseAccess) return {false, "SecurityError"};
        items.erase(std::string(key));
        return {true, {}};
    }
    // Keys that start with `prefix`.
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        for (const auto& [k, v] : items)
            if (k.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

/*
 * Keeps a map of typed values in front of a replaceable backend. Operations open the backend on
 * demand, and loading fills the map from its text; later changes touch only the map and set a
 * dirty flag, until a flush encodes the whole map and hands it over. Text that was not fully
 * understood is set aside through the backend, and while that has not succeeded, a flush must
 * manage it before writing.
 */
#include "platform/storage/KeyValueStore.h"

#include <cstdint>
#include <filesystem>
#include <utility>

#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/storage/FileBackend.h"
#include "platform/storage/MemoryBackend.h"

namespace engine {

KeyValueStore::KeyValueStore(Config config) : config_(std::move(config)) {}

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::UseBackend(std::unique_ptr<StoreBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<MemoryBackend>();
    Load();
}

void KeyValueStore::Open() {
    // Runs at the start of each lookup, change and flush, so only the first one loads. A backend
    // installed earlier through UseBackend is kept.
    if (backend_) return;
#if defined(__EMSCRIPTEN__)
    // A web page has no files: its program installs a localStorage backend before the first use.
    backend_ = std::make_unique<MemoryBackend>();
#else
    const std::filesystem::path dir = DataDirectory();  // logs once when there is none
    if (dir.empty())
        backend_ = std::make_unique<MemoryBackend>();
    else
        backend_ = std::make_unique<FileBackend>(dir / config_.fileName);
#endif
    Load();
}

void KeyValueStore::Load() {
    // UseBackend can load a second time, so everything that belonged to the previous backend goes
    // first, including its pending set-aside and last logged failure.
    values_.clear();
    dirty_ = false;
    asidePending_ = false;
    lastWriteError_.clear();

    const StoreRead read = backend_->Read();
    if (read.kind == StoreRead::Kind::kMissing) return;  // a first launch

    std::string problem;
    std::string outcome = "starting with empty " + config_.label;
    if (read.kind == StoreRead::Kind::kFailed) {
        problem = "cannot be read (" + read.error + ")";
    } else {
        StoreDecode decoded = DecodeStore(read.text, config_.format);
        if (decoded.status == StoreDecode::Status::kOk) {
            values_ = std::move(decoded.values);
            return;
        }
        if (decoded.status == StoreDecode::Status::kPartial) {
            problem = "has " + decoded.problem + ", which were dropped";
            outcome = "the other " + std::to_string(decoded.values.size()) + " were loaded";
            values_ = std::move(decoded.values);
            dirty_ = true;  // the next save writes the entries that were understood
        } else {
            problem = "is damaged: " + decoded.problem;
        }
    }

    // Reached for unreadable, damaged and partly understood text alike; missing and fully decoded
    // text have already returned.
    const StoreResult aside = backend_->SetAside();
    const std::string head = config_.label + ": " + backend_->Name() + " " + problem + "; " + outcome;
    if (aside.ok) {
        Log::Warning(head + "; the file was kept as " + aside.detail);
    } else {
        asidePending_ = true;
        Log::Warning(head + "; it could not be kept aside (" + aside.detail + "), so nothing will be saved over it");
    }
}

const StoreValue* KeyValueStore::Find(std::string_view key) {
    Open();
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

template <typename Int>
Int KeyValueStore::FindInRange(std::string_view key, Int defaultValue, Int min, Int max) {
    const StoreValue* value = Find(key);
    // The type must match exactly: a stored std::int32_t asked for as std::int64_t gives the
    // default, with no widening.
    const Int* typed = value ? std::get_if<Int>(value) : nullptr;
    if (!typed) return defaultValue;
    if (*typed >= min && *typed <= max) return *typed;
    // With the range 0 to 9, a stored 12 becomes 9 and a stored -3 becomes 0.
    const Int brought = *typed < min ? min : max;
    Log::Warning(config_.label + ": the stored " + std::string(key) + " " + std::to_string(*typed) + " is outside " +
                 std::to_string(min) + " to " + std::to_string(max) + "; using " + std::to_string(brought));
    // Set overwrites the entry that `typed` points into, so the log line above has to read the old
    // number first.
    Set(key, StoreValue(std::in_place_type<Int>, brought));
    return brought;
}

// The template's body is visible only in this source file, so callers elsewhere link against these
// two instantiations; another integer type would need its own line.
template std::int32_t KeyValueStore::FindInRange(std::string_view, std::int32_t, std::int32_t, std::int32_t);
template std::int64_t KeyValueStore::FindInRange(std::string_view, std::int64_t, std::int64_t, std::int64_t);

bool KeyValueStore::Set(std::string_view key, StoreValue value) {
    Open();
    const auto* text = std::get_if<std::string>(&value);
    // Checked before the map is touched, so a refused value leaves the key's earlier value and the
    // dirty flag as they were.
    if (!IsValidUtf8(key) || (text && !IsValidUtf8(*text))) {
        Log::Warning(config_.label + ": a key or text that is not UTF-8 was not stored");
        return false;
    }
    const auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    // Set even when the new value equals the old one, so the next Flush writes again.
    dirty_ = true;
    return true;
}

void KeyValueStore::Erase(std::string_view key) {
    Open();
    const auto it = values_.find(key);
    // Erasing an absent key changes nothing, so it must not cause a write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void KeyValueStore::Clear() {
    Open();
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool KeyValueStore::IsDirty() {
    Open();
    return dirty_;
}

bool KeyValueStore::Flush() {
    Open();
    // After an unreadable load with no change since, this returns true and leaves the stored text
    // alone.
    if (!dirty_) return true;
    if (asidePending_) {
        const StoreResult aside = backend_->SetAside();
        if (!aside.ok) {
            LogWriteFailure("the unreadable file is in the way and cannot be kept aside (" + aside.detail + ")");
            return false;
        }
        // Cleared before the write: if that fails, the next Flush goes straight to writing instead
        // of setting aside a second time.
        asidePending_ = false;
        Log::Warning(config_.label + ": the unreadable " + backend_->Name() + " was kept as " + aside.detail);
    }
    const StoreResult written = backend_->Write(EncodeStore(values_, config_.format));
    if (!written.ok) {
        LogWriteFailure(written.detail);
        return false;
    }
    if (!lastWriteError_.empty()) {
        Log::Info(config_.label + ": saved to " + backend_->Name() + " again");
        lastWriteError_.clear();
    }
    // Reached only after a successful write; the failure paths return earlier with the flag still
    // set, which is what makes the next Flush retry.
    dirty_ = false;
    return true;
}

void KeyValueStore::LogWriteFailure(const std::string& detail) {
    // Only an unchanged reason is silent: ten saves failing alike log one line, and a different
    // reason logs a new one. A successful write clears the text, so a later failure is reported
    // again.
    if (detail == lastWriteError_) return;
    lastWriteError_ = detail;
    Log::Warning(config_.label + ": cannot save to " + backend_->Name() + ": " + detail +
                 "; the values stay in memory and the next save tries again");
}

}  // namespace engine

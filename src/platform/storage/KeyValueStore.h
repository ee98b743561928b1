#pragma once
// The shared core of Preferences and SaveKit: typed values by key, kept in memory and written whole to
// a backend. The map in memory is the truth: a failed write loses nothing, it only leaves the store
// "dirty", and the next write tries again. Main thread only.
//
// A stored text that cannot be understood is never written over: the store starts empty (or with the
// entries it could read), logs one warning, and has the backend keep the text aside first.
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/StoreBackend.h"
#include "platform/storage/StoreFormat.h"

namespace engine {

class KeyValueStore {
public:
    struct Config {
        std::string label;     // names the store in log lines: "preferences"
        std::string format;    // the format field of its text: "vantorro-preferences"
        std::string fileName;  // the file in the data directory when no backend is installed
    };

    explicit KeyValueStore(Config config);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Switches to `backend` and loads its text at once; values not yet written are dropped. A null
    // backend means an empty memory backend. Without a call, the first use opens the file backend in
    // DataDirectory() (memory only when there is no data directory).
    void UseBackend(std::unique_ptr<StoreBackend> backend);

    const StoreValue* Find(std::string_view key);  // nullptr when the key holds nothing
    // The integer `key` holds, brought into [min, max]: a stored value outside is replaced by the nearest
    // bound, in memory (the next write stores it) and with one log line naming the key. A key holding
    // nothing, or a value of another type, gives `defaultValue` (which must lie in the range). Int is
    // std::int32_t or std::int64_t.
    template <typename Int>
    Int FindInRange(std::string_view key, Int defaultValue, Int min, Int max);
    // Stores `value` in memory. Keys and strings must be UTF-8 text: anything else is refused with a
    // log line (the stored text must stay valid text for every backend), and false is returned.
    bool Set(std::string_view key, StoreValue value);
    void Erase(std::string_view key);
    void Clear();

    // Writes the map when it changed since the last successful write. False when the write failed
    // (logged; the values stay in memory and the next Flush tries again).
    bool Flush();
    bool IsDirty();  // changes not yet written (after a failed write, too)

private:
    void Open();
    void Load();
    void LogWriteFailure(const std::string& detail);

    Config config_;
    std::unique_ptr<StoreBackend> backend_;
    StoreMap values_;
    bool dirty_ = false;
    bool asidePending_ = false;   // an unreadable text is still in place: keep it aside before any write
    std::string lastWriteError_;  // the failure last logged, so that a failing disk logs once, not per save
};

}  // namespace engine

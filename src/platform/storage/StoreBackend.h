#pragma once
// Where a save store keeps its text: a file on the desktop and in the simulator, localStorage on the
// web, memory in tests. A backend only moves whole texts; the stores own the format and the values.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The most a store reads. A real save is a few kilobytes; a text beyond this is not one of ours (or is
// damaged past use) and is kept aside like any other damaged text, instead of costing memory and time
// at every start and being written back at every save.
inline constexpr std::size_t kMaxStoreTextBytes = 4 * 1024 * 1024;

// What Read found.
struct StoreRead {
    enum class Kind {
        kMissing,  // nothing stored yet (a first launch)
        kText,     // `text` holds the whole stored text
        kFailed,   // something is there but cannot be read; `error` says why
    };
    Kind kind = Kind::kMissing;
    std::string text;
    std::string error;
};

// The outcome of a write or a set-aside. `detail` is the error text on failure, or where the stored
// text was kept (SetAside).
struct StoreResult {
    bool ok = false;
    std::string detail;
};

class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // Reads the whole stored text. Called once, when a store opens.
    virtual StoreRead Read() = 0;

    // Replaces the stored text with `text`, all or nothing: after a failure the previous text is still
    // there, unchanged. On success the text is durable (it survives a crash or power loss).
    virtual StoreResult Write(std::string_view text) = 0;

    // Keeps the stored text that could not be understood under another name, so that the next Write
    // does not destroy it; afterwards nothing is stored (Read finds kMissing). Never replaces an
    // earlier set-aside copy. On success `detail` names where the text went.
    virtual StoreResult SetAside() = 0;

    // The stored text's name for log lines (a path, a storage key).
    virtual std::string Name() const = 0;
};

}  // namespace engine

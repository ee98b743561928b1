#pragma once
// A save store kept in one file, e.g. <data directory>/preferences.json.
//
// Writes are atomic: the text goes to a temporary file in the same directory (mode 0600, readable only
// by the player's account), is flushed to the disk, and is renamed over the file; then the directory is
// flushed too, so after a crash or power loss the file holds either the old text or the new one, never
// a mix. A temporary file left by an interrupted write is removed the next time the store opens.
#include <filesystem>

#include "platform/storage/StoreBackend.h"

namespace engine {

class FileBackend : public StoreBackend {
public:
    explicit FileBackend(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }

    StoreRead Read() override;                      // also removes leftover temporary files
    StoreResult Write(std::string_view text) override;
    StoreResult SetAside() override;                // renames the file to <name>.damaged-<UTC time>
    std::string Name() const override { return path_.string(); }

private:
    void RemoveLeftoverTempFiles() const;
    std::filesystem::path Directory() const;

    std::filesystem::path path_;
};

}  // namespace engine

#pragma once
// A save store kept in one file, e.g. <data directory>/preferences.json.
//
// Writes are atomic: the text goes to a temporary file in the same directory (mode 0600, readable only
// by the player's account), is flushed to the disk, and is renamed over the file; then the directory is
// flushed too, so after a crash or power loss the file holds either the old text or the new one, never
// a mix. A temporary file left by an interrupted write is removed the next time the store opens.
//
// Several programs may share one data directory (two windows of the game, a simulator run). Each write
// holds a shared lock on the directory (flock) while its temporary file exists, and the clean-up of
// leftovers runs only under the exclusive lock, taken without waiting: a temporary file another program
// is still writing is never removed, and a clean-up that finds the lock busy is left for the next start.
// A lock dies with its program, so what a killed program left behind is cleaned up next time.
//
// Nothing is ever opened through a symbolic link, and a pipe or device in a file's place is refused,
// not waited on.
#include <filesystem>
#include <string>

#include "platform/storage/StoreBackend.h"

namespace engine {

// Opens `path` with `flags` (O_RDONLY, O_WRONLY | O_APPEND | O_CREAT...; created with mode 0600) as a
// regular file only: a symbolic link in its place is refused (O_NOFOLLOW), as are pipes and devices,
// and the open never blocks. Returns the descriptor (close-on-exec), or -1 with `error` saying why.
int OpenRegularFile(const std::filesystem::path& path, int flags, std::string& error);

class FileBackend : public StoreBackend {
public:

    explicit FileBackend(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }

    // Also removes leftover temporary files. A file larger than kMaxStoreTextBytes is not read: it is
    // reported unreadable, so the store keeps it aside.
    StoreRead Read() override;
    StoreResult Write(std::string_view text) override;
    StoreResult SetAside() override;                // renames the file to <name>.damaged-<UTC time>
    std::string Name() const override { return path_.string(); }

private:
    void RemoveLeftoverTempFiles() const;
    std::filesystem::path Directory() const;

    std::filesystem::path path_;
};

}  // namespace engine

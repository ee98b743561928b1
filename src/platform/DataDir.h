#pragma once
// Where the game keeps the player's files: saves, the notification schedule, the service logs.
#include <filesystem>

namespace engine {

// The data directory: the one set with SetDataDirectory (--data-dir), else $XDG_DATA_HOME/vantorro, else
// ~/.local/share/vantorro. Made the first time it is asked for, mode 0700 (its parents as usual); a
// folder that already exists is used as it is, never changed, with one warning when other users may
// write to it. An empty path when no directory can be found or made (then nothing is written to disk,
// and one log line says so).
std::filesystem::path DataDirectory();
void SetDataDirectory(const std::filesystem::path& dir);   // empty path: back to the default lookup

// A private folder for a run that must not touch the player's files (a simulator run, an autoplayed
// demo): a fresh name under the system's temporary directory, made with mode 0700 by mkdtemp (so never
// a folder someone else made first), and removed with everything in it when this object goes.
class ScratchDirectory {
public:
    ScratchDirectory();  // path() is empty, with one log line, when no folder could be made
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine

#pragma once
// Where the game keeps the player's files: saves, the notification schedule, the service logs.
#include <filesystem>

namespace engine {

// The data directory: the one set with SetDataDirectory (--data-dir), else $XDG_DATA_HOME/vantorro, else
// ~/.local/share/vantorro. Created (mode 0700) the first time it is asked for; an empty path when no
// directory can be found or made (then nothing is written to disk, and one log line says so).
std::filesystem::path DataDirectory();
void SetDataDirectory(const std::filesystem::path& dir);   // empty path: back to the default lookup

}  // namespace engine

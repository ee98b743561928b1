#pragma once
// Where the local services keep their files.
#include <filesystem>

#include "platform/DataDir.h"

namespace engine {

// `chosen` when given (tests pass their own), else `name` inside DataDirectory(); empty when there is no
// data directory (then the service keeps nothing on disk).
inline std::filesystem::path ServiceFile(std::filesystem::path chosen, const char* name) {
    if (!chosen.empty()) return chosen;
    std::filesystem::path dir = DataDirectory();
    return dir.empty() ? dir : dir / name;
}

}  // namespace engine

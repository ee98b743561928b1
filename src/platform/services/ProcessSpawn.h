#pragma once
// Starting a helper program (the desktop's address opener) without a shell and without waiting for it.
#include <string>
#include <vector>

namespace engine {

// Starts argv[0], looked up in PATH, with exactly these arguments (no shell, so nothing in them is ever
// interpreted) and stdin from /dev/null. Returns 0 once the program runs, or the errno value that stopped
// it (ENOENT when it is not installed). The child is reaped on a background thread; a non-zero exit is
// logged on the main thread (through PostToMainThread). Not available in the web build (ENOSYS).
int SpawnDetached(const std::vector<std::string>& argv);

}  // namespace engine

#pragma once
// Starting a helper program (the desktop's address opener) without a shell and without waiting for it.
#include <string>
#include <vector>

namespace engine {

// Starts argv[0] with exactly these arguments (no shell, so nothing in them is ever
// interpreted) and stdin from /dev/null. Returns 0 once the program runs, or the errno value that stopped
// it (ENOENT when it is not installed). The child is reaped on a background thread; a non-zero exit is
// logged on the main thread (through PostToMainThread). Not available in the web build (ENOSYS).
// A bare program name is looked up with FindSystemProgram, never in PATH: whoever can change the
// environment must not choose what runs in the program's place.
int SpawnDetached(const std::vector<std::string>& argv);

// Where the program `name` is installed in the system's own directories (/usr/local/bin, /usr/bin, /bin,
// in that order): the full path of the first executable regular file of that name, or an empty string.
std::string FindSystemProgram(const std::string& name);

}  // namespace engine

/*
 * Finds a program in a fixed set of directories and starts it with posix_spawn, handing the wait
 * for its end to a detached thread. The caller gets only the start result; a later failure comes
 * back as a log line posted to the main thread.
 */
#include "platform/services/ProcessSpawn.h"

#include <cerrno>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/Log.h"
#include "platform/MainThread.h"

extern char** environ;
#endif

namespace engine {

std::string FindSystemProgram(const std::string& name) {
#if !defined(__EMSCRIPTEN__)
    // A slash is refused so that a name cannot lead out of the listed directories.
    if (name.empty() || name.find('/') != std::string::npos) return {};
    for (const char* dir : {"/usr/local/bin", "/usr/bin", "/bin"}) {
        const std::string path = std::string(dir) + "/" + name;
        struct stat info;
        // stat follows symbolic links, so a link to an executable regular file counts too.
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0) return path;
    }
#else
    (void)name;
#endif
    return {};
}

#if defined(__EMSCRIPTEN__)

int SpawnDetached(const std::vector<std::string>&) { return ENOSYS; }

#else

int SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return EINVAL;
    // A name containing a slash is used as given; only the file to run is resolved, and the child
    // still sees argv[0] unchanged.
    const std::string program = argv[0].find('/') == std::string::npos ? FindSystemProgram(argv[0]) : argv[0];
    if (program.empty()) return ENOENT;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the arguments by this null pointer.
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int result = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return result;

    // Reap the child so it does not linger as a zombie; a browser launcher may run for a long time, so
    // the main thread never waits for it.
    std::thread([pid, program = argv[0]] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0) {
            // EINTR means a signal broke the wait, so it is tried again; other errors end the
            // thread.
            if (errno != EINTR) return;
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            int code = WEXITSTATUS(status);
            PostToMainThread(
                [program, code] { Log::Warning(program + " exited with status " + std::to_string(code)); });
        }
    }).detach();
    return 0;
}

#endif

}  // namespace engine

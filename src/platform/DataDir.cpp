#include "platform/DataDir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/Log.h"

namespace engine {
namespace {
std::filesystem::path gOverride;
#if !defined(__EMSCRIPTEN__)
std::filesystem::path gResolved;
bool gResolvedOnce = false;
#endif
}  // namespace

void SetDataDirectory(const std::filesystem::path& dir) {
    gOverride = dir;
#if !defined(__EMSCRIPTEN__)
    gResolvedOnce = false;
#endif
}

#if defined(__EMSCRIPTEN__)
// A web page keeps nothing in files (its saves live in localStorage): there is no data or scratch folder,
// and none of the code that makes one is part of the page's download.
std::filesystem::path DataDirectory() { return {}; }
ScratchDirectory::ScratchDirectory() = default;
ScratchDirectory::~ScratchDirectory() = default;
#else
namespace {
std::filesystem::path DefaultDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vantorro";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "vantorro";
    return {};
}

// Makes `dir` (mode 0700) unless it exists; an empty string on success, else why not.
std::string MakeOrUse(const std::filesystem::path& dir) {
    std::error_code ec;
    if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
    if (::mkdir(dir.c_str(), 0700) == 0) return {};
    if (errno != EEXIST) return std::strerror(errno);
    struct stat info;
    if (::stat(dir.c_str(), &info) != 0) return std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return "it is not a directory";
    // Someone else's folder is theirs to set up: it is used as it is, but a player should know that
    // others could change or remove their saves there.
    if (info.st_mode & S_IWOTH)
        Log::Warning("data directory: " + dir.string() +
                     " is writable by other users, who could change or remove the saves kept there");
    return {};
}
}  // namespace

std::filesystem::path DataDirectory() {
    if (gResolvedOnce) return gResolved;
    gResolvedOnce = true;
    gResolved = gOverride.empty() ? DefaultDirectory() : gOverride;
    if (gResolved.empty()) {
        Log::Warning("data directory: no HOME or XDG_DATA_HOME; progress is kept in memory only");
        return gResolved;
    }
    if (const std::string problem = MakeOrUse(gResolved); !problem.empty()) {
        Log::Warning("data directory: cannot create " + gResolved.string() + ": " + problem +
                     "; progress is kept in memory only");
        gResolved.clear();
    }
    return gResolved;
}

ScratchDirectory::ScratchDirectory() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "vantorro-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        path_ = pattern;
    else
        Log::Warning("scratch folder: cannot create one in " + base.string() + ": " + std::strerror(errno) +
                     "; progress is kept in memory only");
}

ScratchDirectory::~ScratchDirectory() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
#endif

}  // namespace engine

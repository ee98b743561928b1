#include "platform/DataDir.h"

#include <cstdlib>
#include <system_error>

#include "platform/Log.h"

namespace engine {
namespace {
std::filesystem::path gOverride;
std::filesystem::path gResolved;
bool gResolvedOnce = false;

std::filesystem::path DefaultDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vantorro";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "vantorro";
    return {};
}
}  // namespace

void SetDataDirectory(const std::filesystem::path& dir) {
    gOverride = dir;
    gResolvedOnce = false;
}

std::filesystem::path DataDirectory() {
    if (gResolvedOnce) return gResolved;
    gResolvedOnce = true;
    gResolved = gOverride.empty() ? DefaultDirectory() : gOverride;
    if (gResolved.empty()) {
        Log::Warning("data directory: no HOME or XDG_DATA_HOME; progress is kept in memory only");
        return gResolved;
    }
    std::error_code ec;
    std::filesystem::create_directories(gResolved, ec);
    if (ec) {
        Log::Warning("data directory: cannot create " + gResolved.string() + ": " + ec.message() +
                     "; progress is kept in memory only");
        gResolved.clear();
        return gResolved;
    }
    std::filesystem::permissions(gResolved, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 ec);
    return gResolved;
}

}  // namespace engine

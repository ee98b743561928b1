#include "platform/storage/FileBackend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {
// Temporary files are named <file name><kTempMarker><random>, so a leftover one is easy to recognise.
constexpr const char* kTempMarker = ".tmp-";

std::string ErrorText(int error) { return std::strerror(error); }

StoreResult Failure(const std::string& what, int error) { return {false, what + " (" + ErrorText(error) + ")"}; }

bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

// Flushes a directory's entries (the rename) to the disk. Some file systems cannot flush a directory
// (EINVAL); there the rename is as durable as it gets.
int SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
    ::close(fd);
    return error;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool PathExists(const std::filesystem::path& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}
}  // namespace

FileBackend::FileBackend(std::filesystem::path path) : path_(std::move(path)) {}

std::filesystem::path FileBackend::Directory() const {
    std::filesystem::path dir = path_.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

StoreRead FileBackend::Read() {
    RemoveLeftoverTempFiles();
    // Non-blocking, so that a pipe or device put in the file's place cannot hang the game.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR: a file stands where the directory should be; nothing of ours is stored there.
        if (errno == ENOENT || errno == ENOTDIR) return {StoreRead::Kind::kMissing, {}, {}};
        return {StoreRead::Kind::kFailed, {}, ErrorText(errno)};
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {StoreRead::Kind::kFailed, {}, "not a regular file"};
    }
    StoreRead result{StoreRead::Kind::kText, {}, {}};
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            result = {StoreRead::Kind::kFailed, {}, ErrorText(errno)};
            break;
        }
        if (n == 0) break;
        result.text.append(buffer.data(), size_t(n));
    }
    ::close(fd);
    return result;
}

StoreResult FileBackend::Write(std::string_view text) {
    std::string tempName = path_.string() + kTempMarker + "XXXXXX";
    // mkstemp creates the file with mode 0600 whatever the umask, and never reuses an existing name.
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) return Failure("cannot create a temporary file beside it", errno);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);

    auto abandon = [&tempName](const std::string& what, int error) {
        ::unlink(tempName.c_str());
        return Failure(what, error);
    };
    if (!WriteAll(fd, text)) {
        const int error = errno;
        ::close(fd);
        return abandon("writing failed", error);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return abandon("flushing to disk failed", error);
    }
    if (::close(fd) != 0) return abandon("writing failed", errno);
    if (::rename(tempName.c_str(), path_.c_str()) != 0) return abandon("cannot replace the file", errno);
    if (const int error = SyncDirectory(Directory()); error != 0)
        return Failure("the file was replaced, but flushing its directory failed", error);
    return {true, {}};
}

StoreResult FileBackend::SetAside() {
    const std::string base = path_.string() + ".damaged-" + UtcStamp();
    std::string target = base;
    // rename() would silently replace an earlier copy set aside in the same second.
    for (int n = 2; PathExists(target); ++n) {
        if (n > 1000) return {false, "no free name for a set-aside copy"};
        target = base + "-" + std::to_string(n);
    }
    if (::rename(path_.c_str(), target.c_str()) != 0) return Failure("cannot rename it", errno);
    SyncDirectory(Directory());  // best effort: the copy exists either way
    return {true, target};
}

void FileBackend::RemoveLeftoverTempFiles() const {
    const std::string prefix = path_.filename().string() + kTempMarker;
    std::error_code ec;
    std::vector<std::filesystem::path> leftovers;
    for (std::filesystem::directory_iterator it(Directory(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code statError;
        if (name.compare(0, prefix.size(), prefix) == 0 &&
            it->symlink_status(statError).type() == std::filesystem::file_type::regular)
            leftovers.push_back(it->path());
    }
    for (const auto& leftover : leftovers) std::filesystem::remove(leftover, ec);
}

}  // namespace engine

#include "platform/storage/FileBackend.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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

std::string TooLarge(std::uint64_t bytes) {
    return "it is " + std::to_string(bytes) + " bytes, more than a save can be (" +
           std::to_string(kMaxStoreTextBytes) + ")";
}

// A lock on a directory (flock on the directory itself, so no lock file is left about), held while it
// lives. `held()` is false when the directory cannot be opened or, with LOCK_NB, when another program
// holds a conflicting lock.
class DirectoryLock {
public:
    DirectoryLock(const std::filesystem::path& dir, int operation) {
        fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        int result;
        while ((result = ::flock(fd_, operation)) != 0 && errno == EINTR) {
        }
        if (result != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~DirectoryLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

bool PathExists(const std::filesystem::path& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}
}  // namespace

int OpenRegularFile(const std::filesystem::path& path, int flags, std::string& error) {
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int code = errno;
        if (code == ELOOP)
            error = "a symbolic link stands in its place";
        else if (code == ENXIO)  // a pipe nobody reads, opened for writing
            error = "not a regular file";
        else
            error = ErrorText(code);
        errno = code;
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        errno = EINVAL;
        return -1;
    }
    // Non-blocking only mattered for the open (a pipe without a writer); a regular file never blocks.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FileBackend::FileBackend(std::filesystem::path path) : path_(std::move(path)) {}

std::filesystem::path FileBackend::Directory() const {
    std::filesystem::path dir = path_.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

StoreRead FileBackend::Read() {
    RemoveLeftoverTempFiles();
    std::string error;
    const int fd = OpenRegularFile(path_, O_RDONLY, error);
    if (fd < 0) {
        // ENOTDIR: a file stands where the directory should be; nothing of ours is stored there.
        if (errno == ENOENT || errno == ENOTDIR) return {StoreRead::Kind::kMissing, {}, {}};
        return {StoreRead::Kind::kFailed, {}, error};
    }
    struct stat info;
    if (::fstat(fd, &info) == 0 && std::uint64_t(info.st_size) > kMaxStoreTextBytes) {
        ::close(fd);
        return {StoreRead::Kind::kFailed, {}, TooLarge(std::uint64_t(info.st_size))};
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
        if (result.text.size() > kMaxStoreTextBytes) {  // it grew while being read
            result = {StoreRead::Kind::kFailed, {}, TooLarge(result.text.size())};
            break;
        }
    }
    ::close(fd);
    return result;
}

StoreResult FileBackend::Write(std::string_view text) {
    // Held until the temporary file is renamed or removed, so no other program's clean-up takes it.
    const DirectoryLock lock(Directory(), LOCK_SH);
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
    // Busy: another program is writing into this directory right now, and its temporary file is live.
    const DirectoryLock lock(Directory(), LOCK_EX | LOCK_NB);
    if (!lock.held()) return;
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

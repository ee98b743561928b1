#include "platform/services/JsonLineLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/storage/FileBackend.h"

namespace engine {

std::string UtcTimestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    std::time_t seconds = std::time_t(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];  // room for any int the format could print
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(ms % 1000));
    return text;
}

JsonLineLog::JsonLineLog(std::string owner, std::filesystem::path file)
    : owner_(std::move(owner)), file_(std::move(file)) {}

void JsonLineLog::WarnOnce(const std::string& why) {
    if (warned_) return;
    warned_ = true;
    Log::Warning(owner_ + ": " + why + "; reports are dropped");
}

void JsonLineLog::Append(const JsonFields& fields) {
#if !defined(__EMSCRIPTEN__)
    if (file_.empty()) {
        WarnOnce("no data directory to write to");
        return;
    }
#endif
    JsonFields line{{"time", UtcTimestamp()}};
    for (const auto& field : fields) {
        auto same = std::find_if(line.begin(), line.end(), [&](const auto& f) { return f.first == field.first; });
        if (same != line.end()) same->second = field.second;
        else line.push_back(field);
    }
    // Written as one compact object, keys in their order. Names come from the game's data; replacing
    // invalid UTF-8 keeps dump() from throwing on them.
    const auto dump = [](const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
    std::string text = "{";
    for (const auto& [key, value] : line) {
        if (text.size() > 1) text += ',';
        text += dump(key);
        text += ':';
        text += dump(value);
    }
    text += '}';
#if defined(__EMSCRIPTEN__)
    // A web page has no files: the line goes to the browser's console, where a developer reads it.
    Log::Info(owner_ + ": " + text);
#else
    text += '\n';

    // O_APPEND makes each line one write at the end, so two processes cannot interleave within a line.
    // A link or a pipe in the log's place is refused: the log is never written anywhere else.
    std::string error;
    int fd = OpenRegularFile(file_, O_WRONLY | O_APPEND | O_CREAT, error);
    if (fd < 0) {
        WarnOnce("cannot open " + file_.string() + ": " + error);
        return;
    }
    std::string_view rest = text;
    while (!rest.empty()) {
        ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int code = n < 0 ? errno : EIO;
            ::close(fd);
            WarnOnce("cannot write " + file_.string() + ": " + std::strerror(code));
            return;
        }
        rest.remove_prefix(size_t(n));
    }
    ::close(fd);
    warned_ = false;  // a later failure is a new problem worth one more line
#endif
}

}  // namespace engine

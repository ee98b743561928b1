#pragma once
// An append-only log of JSON objects, one per line, each stamped with the UTC time it was written. The
// local analytics and publisher-kit services keep what they receive this way, so a developer can read
// (or grep, or feed to a script) every report the game made.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A line's fields in the order they are written (a later field of the same name replaces the earlier).
using JsonFields = std::vector<std::pair<std::string, nlohmann::json>>;

class JsonLineLog {
public:
    // `owner` names the service in log lines ("analytics"); an empty `file` keeps nothing (no data
    // directory), with one warning at the first append.
    JsonLineLog(std::string owner, std::filesystem::path file);

    // Appends {"time": "YYYY-MM-DDTHH:MM:SS.mmmZ", ...fields} as one line. A failed write drops the line
    // and logs one warning; further failures stay quiet until a write succeeds again.
    void Append(const JsonFields& fields);

    const std::filesystem::path& File() const { return file_; }

private:
    void WarnOnce(const std::string& why);

    std::string owner_;
    std::filesystem::path file_;
    bool warned_ = false;
};

// The current UTC time as "YYYY-MM-DDTHH:MM:SS.mmmZ".
std::string UtcTimestamp();

}  // namespace engine

#pragma once
// The information log. Every line goes to the installed sink (stderr by default); tests capture lines
// with LogCapture and assert on the exact texts the game writes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    static void Info(std::string_view text);     // one line of the information log
    static void Warning(std::string_view text);  // an engine problem the player never sees (bad data, a failed write)
    static void Error(std::string_view text);

    using Sink = std::function<void(std::string_view level, std::string_view text)>;
    static void SetSink(Sink sink);              // nullptr restores the stderr sink
    static void SetQuiet(bool quiet);            // the stderr sink drops Info lines (the simulator's default)
};

// Collects every log line written while it lives; nests (the innermost capture sees the lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }    // Info, Warning and Error lines, in order
    bool Contains(std::string_view text) const;                         // some line equals text exactly
    bool ContainsSubstring(std::string_view text) const;                // some line contains text
    int Count(std::string_view text) const;                             // lines equal to text
    void Clear() { lines_.clear(); }
    void Append(std::string_view line) { lines_.emplace_back(line); }

private:
    std::vector<std::string> lines_;
    LogCapture* outer_ = nullptr;
};

}  // namespace engine

/*
 * Sends each line to one destination, tried in order: the current LogCapture, the installed sink,
 * then stderr. Live captures form a stack linked through outer_, with gCapture at its top.
 */
#include "platform/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink gSink;
bool gQuiet = false;
LogCapture* gCapture = nullptr;

void Write(std::string_view level, std::string_view text) {
    if (gCapture) {
        gCapture->Append(text);
        return;
    }
    if (gSink) {
        gSink(level, text);
        return;
    }
    // Quiet matters only here; captures and sinks still get info lines.
    if (gQuiet && level == "info") return;
    // A string_view need not end in a null, so the lengths are passed as precisions.
    std::fprintf(stderr, "[%.*s] %.*s\n", int(level.size()), level.data(), int(text.size()), text.data());
}
}  // namespace

void Log::Info(std::string_view text) { Write("info", text); }
void Log::Warning(std::string_view text) { Write("warning", text); }
void Log::Error(std::string_view text) { Write("error", text); }
void Log::SetSink(Sink sink) { gSink = std::move(sink); }
void Log::SetQuiet(bool quiet) { gQuiet = quiet; }

LogCapture::LogCapture() : outer_(gCapture) { gCapture = this; }
// Captures must end in reverse order of creation, or gCapture would point at a destroyed one.
LogCapture::~LogCapture() { gCapture = outer_; }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsSubstring(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line == text) ++n;
    return n;
}

}  // namespace engine

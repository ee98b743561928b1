#pragma once
// The sound output of the desktop and web builds, over the OpenAL 1.1 core API (on the web, the browser's
// audio through emscripten's implementation of the same API).
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace engine {

struct OpenAlOptions {
    int maxSources = 32;     // hardware voices shared by every play (main plays and one-shots), 1..256
    std::string deviceName;  // empty: the system's default output
};

// Opens the output. Never fails: when no device or context opens (a machine without a sound card), it
// logs one line and returns the null device, which plays silently and keeps a truthful playing state.
// When every hardware voice is busy, a new play takes the one of the oldest one-shot; if only main plays
// are left, the new play is dropped (with a log line) and its voice reads as not playing.
std::unique_ptr<AudioDevice> CreateOpenAlDevice(const OpenAlOptions& options = {});

}  // namespace engine

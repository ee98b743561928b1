#pragma once
// Clips to and from WAV files: for looking at the synthesiser's sounds in an audio tool, and for tests
// that read back what a sound device wrote. The game itself loads no sound files.
#include <filesystem>

#include "platform/audio/AudioClip.h"

namespace engine {

// Writes 16-bit PCM. False, with one log line, when the clip is empty or the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip);

// Reads integer PCM (8, 16, 24 or 32 bits) or 32-bit float, plain or extensible headers, one or two
// channels. A data chunk whose size was never filled in (a writer that did not finish) is read up to
// the end of the file. An empty clip, with one log line, for anything else.
AudioClip ReadWav(const std::filesystem::path& path);

}  // namespace engine

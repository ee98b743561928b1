// How loud each game sound is heard against the music, measured on what the OpenAL device really mixes:
// run under the wave driver (ctest points ALSOFT_CONF at it), each sound is played at the volume the game
// plays it at (the engine loop at cruising pitch) and read back from the driver's WAV file. Prints the table
// and fails when a sound's loudest 400 ms stand more than 6 dB above the music's average over its loop.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "audio/MotorPitch.h"
#include "game/GameTags.h"
#include "platform/audio/WavFile.h"
#include "platform/backend/openal/OpenAlDevice.h"
#include "scene/art/SoundArt.h"
#include "scene/game/SceneParts.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr float kAllowedDb = 6;
constexpr float kWindowSeconds = 0.4f;  // momentary loudness: what the ear sums over a short stretch

// Plays `clip` once (a loop: for its own length, at most `loopSeconds`) and returns the driver's file.
AudioClip Record(const AudioClip& clip, VoiceParams params, float loopSeconds) {
    std::filesystem::remove(VANTORRO_WAVE_FILE);
    {
        auto device = CreateOpenAlDevice();
        if (device->BackendName() != "openal") return {};
        const AudioVoiceId voice = device->CreateVoice();
        device->Play(voice, clip, params);
        const auto start = std::chrono::steady_clock::now();
        const auto limit = std::chrono::duration<float>(params.loop ? loopSeconds : clip.length() / params.pitch + 1);
        while (device->IsPlaying(voice) && std::chrono::steady_clock::now() - start < limit) {
            device->Update(1.0f / 60);
            std::this_thread::sleep_for(10ms);
        }
        device->Stop(voice);
        std::this_thread::sleep_for(50ms);  // the mixer's last period reaches the file
    }
    return ReadWav(VANTORRO_WAVE_FILE);
}

double Power(const AudioClip& clip, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count && i < clip.samples(); ++i)
        for (int c = 0; c < clip.channels(); ++c) sum += double(clip.Sample(i, c)) * clip.Sample(i, c);
    return sum / double(count * size_t(clip.channels()));
}

double Db(double power) { return 10 * std::log10(std::max(power, 1e-12)); }

// The loudest window of the recording (silence around a short sound counts in its window).
double MomentaryDb(const AudioClip& clip) {
    const size_t window = size_t(kWindowSeconds * float(clip.frequency()));
    const size_t hop = window / 4;
    double loudest = 0;
    for (size_t from = 0; from == 0 || from + window <= clip.samples(); from += hop)
        loudest = std::max(loudest, Power(clip, from, window));
    return Db(loudest);
}

}  // namespace

int main() {
    double musicDb = 0;
    float musicVolume = 0;
    bool musicFound = false;
    for (const scene::game::SoundLevel& level : scene::game::SoundLevels()) {
        if (level.table != scene::game::SoundLevel::Table::Music) continue;
        const AudioClip music = scene::art::MakeSound(level.name);
        const AudioClip out = Record(music, {level.volume, 1, true}, music.length());
        if (out.empty()) {
            std::printf("no wave output: run through ctest, which selects the wave driver\n");
            return 77;
        }
        musicDb = Db(Power(out, 0, out.samples()));
        musicVolume = level.volume;
        musicFound = true;
    }
    if (!musicFound) return 1;
    std::printf("%-12s %6s %6s %12s %9s\n", "sound", "volume", "pitch", "loudest dBFS", "vs music");
    std::printf("%-12s %6.2f %6.2f %12.1f %9s\n", "Music (avg)", double(musicVolume), 1.0, musicDb, "0.0");
    int status = 0;
    const MotorPitch engineLoop;
    for (const scene::game::SoundLevel& level : scene::game::SoundLevels()) {
        if (level.table == scene::game::SoundLevel::Table::Music) continue;
        const AudioClip clip = scene::art::MakeSound(level.name);
        const bool motor = level.name == GameTags::MotorSFX;
        const bool loop = motor || level.name == GameTags::FightSFX;
        const float pitch = motor ? engineLoop.highPitch : 1;
        const AudioClip out = Record(clip, {level.volume, pitch, loop}, std::min(clip.length(), 2.0f));
        const double db = MomentaryDb(out);
        const double above = db - musicDb;
        const bool ok = above <= kAllowedDb;
        std::printf("%-12s %6.2f %6.2f %12.1f %+9.1f %s\n", level.name.c_str(), double(level.volume), double(pitch), db,
                    above, ok ? "" : "TOO LOUD");
        if (!ok) status = 1;
    }
    return status;
}

// With the wave driver the OpenAL device mixes into a WAV file instead of a sound card, so these tests
// can hear what really reached the output. Run through ctest, which points ALSOFT_CONF at a generated
// configuration that selects the driver and names the file.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"
#include "platform/backend/openal/OpenAlDevice.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

AudioClip Tone(float hz, float seconds) {
    Synth::Signal s = Synth::Signal::OneShot();
    Synth::Tone tone;
    tone.frequency = hz;
    tone.hold = seconds;
    tone.envelope = {0.005f, 0.01f, 1, 0.01f};
    tone.gain = 0.5f;
    Synth::AddTone(s, tone);
    return Synth::ToClip(s, "tone");
}

float Rms(const AudioClip& clip) {
    double sum = 0;
    for (size_t i = 0; i < clip.samples(); ++i)
        for (int c = 0; c < clip.channels(); ++c) sum += double(clip.Sample(i, c)) * clip.Sample(i, c);
    return float(std::sqrt(sum / double(clip.samples() * size_t(clip.channels()))));
}

// Opens the device, lets `play` start sounds, runs frames until they end (at most 3 s of real time),
// closes the device and returns what the driver wrote.
template <typename Play>
AudioClip Record(Play play) {
    std::filesystem::remove(VANTORRO_WAVE_FILE);
    {
        auto device = CreateOpenAlDevice();
        EXPECT_EQ(device->BackendName(), "openal") << "run through ctest: ALSOFT_CONF selects the wave driver";
        const AudioVoiceId voice = device->CreateVoice();
        play(*device, voice);
        EXPECT_TRUE(device->IsPlaying(voice));
        const auto start = std::chrono::steady_clock::now();
        while (device->IsPlaying(voice) && std::chrono::steady_clock::now() - start < 3s) {
            device->Update(1.0f / 60);
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_FALSE(device->IsPlaying(voice)) << "the play ended on the device's own clock";
        std::this_thread::sleep_for(50ms);  // the mixer's last period reaches the file
    }  // closing the device finishes the file
    return ReadWav(VANTORRO_WAVE_FILE);
}

}  // namespace

TEST(OpenAlWave, APlayedClipReachesTheOutput) {
    const AudioClip clip = Tone(440, 0.4f);
    const auto start = std::chrono::steady_clock::now();
    const AudioClip out = Record([&](AudioDevice& device, AudioVoiceId voice) { device.Play(voice, clip, {}); });
    EXPECT_GE(std::chrono::steady_clock::now() - start, 350ms);  // it took its time to play
    ASSERT_FALSE(out.empty());
    EXPECT_GE(out.length(), 0.35f);
    EXPECT_GT(Rms(out), 0.05f);
}

TEST(OpenAlWave, TheListenerVolumeSilencesTheMix) {
    const AudioClip clip = Tone(440, 0.3f);
    const AudioClip out = Record([&](AudioDevice& device, AudioVoiceId voice) {
        device.SetListenerVolume(0);
        device.Play(voice, clip, {});
    });
    ASSERT_FALSE(out.empty());
    EXPECT_LT(Rms(out), 1e-4f);
}

TEST(OpenAlWave, AGroupsLowPassMufflesItsVoices) {
    const AudioClip clip = Tone(6000, 0.3f);
    const AudioClip open = Record([&](AudioDevice& device, AudioVoiceId voice) { device.Play(voice, clip, {}); });
    const AudioClip muffled = Record([&](AudioDevice& device, AudioVoiceId voice) {
        const MixerGroupId low = device.CreateGroup();
        device.SetGroupLowPass(low, 600);
        device.SetGroup(voice, low);
        device.Play(voice, clip, {});
    });
    ASSERT_FALSE(open.empty());
    ASSERT_FALSE(muffled.empty());
    EXPECT_LT(Rms(muffled), Rms(open) * 0.05f);  // more than three octaves above the cutoff
}

// The OpenAL device on the library's null driver: a real device with its own clock that plays nowhere.
// Run through ctest, which sets ALSOFT_DRIVERS=null. Times here are real time, so the checks leave room
// for a busy machine.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Log.h"
#include "platform/backend/openal/OpenAlDevice.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

AudioClip Clip(float seconds) {
    return AudioClip::FromFloat("clip", std::vector<float>(size_t(seconds * 22050), 0.1f), 1, 22050);
}

// Frames of real time, as the game's loop would run them.
void Frames(AudioDevice& device, std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        device.Update(1.0f / 60);
        std::this_thread::sleep_for(5ms);
    }
}

class OpenAlDevice : public ::testing::Test {
protected:
    void SetUp() override {
        device = CreateOpenAlDevice(options);
        ASSERT_EQ(device->BackendName(), "openal") << "run through ctest: ALSOFT_DRIVERS=null gives a device";
        voice = device->CreateVoice();
    }
    OpenAlOptions options;
    std::unique_ptr<AudioDevice> device;
    AudioVoiceId voice;
};

class OpenAlDeviceSmallPool : public OpenAlDevice {
protected:
    OpenAlDeviceSmallPool() { options.maxSources = 3; }
};

}  // namespace

TEST(OpenAlDeviceOpen, WithoutADeviceItPlaysSilentlyAfterOneLine) {
    LogCapture log;
    auto device = CreateOpenAlDevice({32, "no such output"});
    EXPECT_EQ(device->BackendName(), "null");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Audio: no sound device opened, playing silently"});
    // Silent, with a truthful state.
    const AudioVoiceId voice = device->CreateVoice();
    device->Play(voice, Clip(0.5f), {});
    device->Update(0.25f);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Update(0.25f);
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_F(OpenAlDevice, PlaysLastTheirClipAndLoopsGoOn) {
    const AudioVoiceId looping = device->CreateVoice();
    device->Play(voice, Clip(0.2f), {});
    device->Play(looping, Clip(0.1f), {1, 1, true});
    EXPECT_TRUE(device->IsPlaying(voice));
    Frames(*device, 100ms);
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_GT(device->PlaybackTime(voice), 0.02f);
    Frames(*device, 300ms);
    EXPECT_FALSE(device->IsPlaying(voice));
    EXPECT_EQ(device->PlaybackTime(voice), 0.0f);
    EXPECT_TRUE(device->IsPlaying(looping));
    EXPECT_LT(device->PlaybackTime(looping), 0.1f);
    device->Stop(looping);
    EXPECT_FALSE(device->IsPlaying(looping));
}

TEST_F(OpenAlDevice, PauseHoldsPlaysAndResumeGoesOn) {
    const AudioVoiceId late = device->CreateVoice();
    device->Play(voice, Clip(0.3f), {});
    Frames(*device, 50ms);
    device->SetPaused(true);
    const float heldAt = device->PlaybackTime(voice);
    device->Play(late, Clip(0.2f), {});  // waits for the resume
    Frames(*device, 400ms);
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_TRUE(device->IsPlaying(late));
    EXPECT_EQ(device->PlaybackTime(voice), heldAt);
    EXPECT_EQ(device->PlaybackTime(late), 0.0f);
    device->SetPaused(false);
    Frames(*device, 500ms);
    EXPECT_FALSE(device->IsPlaying(voice));
    EXPECT_FALSE(device->IsPlaying(late));
}

TEST_F(OpenAlDevice, ARouteSwitchKeepsTheMusicGoing) {
    const MixerGroupId low = device->CreateGroup();
    device->Play(voice, Clip(2), {1, 1, true});
    Frames(*device, 200ms);
    device->SetGroupLowPass(low, 800);
    device->SetGroup(voice, low);  // the muffled copy, from where the music was
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_GT(device->PlaybackTime(voice), 0.1f);
    device->SetGroupLowPass(low, kLowPassOpen);
    device->SetGroupVolume(low, 0.5f);
    EXPECT_GT(device->PlaybackTime(voice), 0.1f);

    // Switched while paused, it stays where it was and goes on from there.
    device->SetPaused(true);
    const float heldAt = device->PlaybackTime(voice);
    device->SetGroupLowPass(low, 500);
    EXPECT_NEAR(device->PlaybackTime(voice), heldAt, 0.001f);
    device->SetPaused(false);
    Frames(*device, 100ms);
    EXPECT_GT(device->PlaybackTime(voice), heldAt + 0.05f);

    device->DestroyGroup(low);
    EXPECT_TRUE(device->IsPlaying(voice));
}

TEST_F(OpenAlDevice, DestroyingABufferOrVoiceStopsItsPlaysAndStaleIdsAreIgnored) {
    const AudioClip clip = Clip(1);
    const AudioVoiceId other = device->CreateVoice();
    EXPECT_TRUE(device->CreateBuffer(clip));
    device->Play(voice, clip, {});
    device->PlayOneShot(other, clip);
    device->DestroyBuffer(clip);
    EXPECT_FALSE(device->IsPlaying(voice));
    EXPECT_FALSE(device->IsPlaying(other));

    device->Play(voice, clip, {});  // uploads it again
    EXPECT_TRUE(device->IsPlaying(voice));
    device->DestroyVoice(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    device->Play(voice, clip, {});
    device->SetPitch(voice, 2);
    device->SetGroup(voice, MixerGroupId{99});
    EXPECT_FALSE(device->IsPlaying(voice));
    EXPECT_EQ(device->PlaybackTime(voice), 0.0f);
}

TEST_F(OpenAlDeviceSmallPool, OneShotsGiveWayAndMainPlaysAreNeverCutOff) {
    const AudioClip clip = Clip(1);
    const AudioVoiceId second = device->CreateVoice(), third = device->CreateVoice();
    device->Play(voice, clip, {1, 1, true});
    device->PlayOneShot(second, clip);
    device->PlayOneShot(second, clip);
    // The pool is full: a new main play takes the oldest one-shot's source.
    device->Play(third, clip, {});
    EXPECT_TRUE(device->IsPlaying(third));
    EXPECT_TRUE(device->IsPlaying(second));  // its newer one-shot goes on
    device->PlayOneShot(third, clip);        // and that one gives way too
    EXPECT_FALSE(device->IsPlaying(second));

    // Only main plays left: a new play is dropped, with a line, and reads as not playing.
    LogCapture log;
    device->Stop(third);
    device->Play(third, clip, {});
    device->Play(second, clip, {});
    const AudioVoiceId fourth = device->CreateVoice();
    device->Play(fourth, clip, {});
    EXPECT_FALSE(device->IsPlaying(fourth));
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_TRUE(device->IsPlaying(second));
    EXPECT_TRUE(device->IsPlaying(third));
    EXPECT_TRUE(log.Contains("Audio: all 3 voices are busy, a sound was dropped"));

    // Ended plays give their sources back.
    device->Stop(voice);
    device->Stop(second);
    device->Stop(third);
    for (int i = 0; i < 10; ++i) device->PlayOneShot(fourth, Clip(0.05f));
    Frames(*device, 200ms);
    EXPECT_FALSE(device->IsPlaying(fourth));
    device->Play(fourth, clip, {});
    EXPECT_TRUE(device->IsPlaying(fourth));
}

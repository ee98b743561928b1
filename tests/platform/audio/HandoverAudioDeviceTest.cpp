#include "platform/audio/HandoverAudioDevice.h"

#include <gtest/gtest.h>

#include "platform/backend/null/NullAudioDevice.h"

using namespace engine;

namespace {

AudioClip Clip(float seconds) {
    return AudioClip::FromFloat("clip", std::vector<float>(size_t(seconds * 8000), 0.25f), 1, 8000);
}

class HandoverAudioDeviceTest : public ::testing::Test {
protected:
    // Hands the device a fresh inspectable output and returns it.
    const NullAudioDevice& HandOver() {
        device.Handover(std::make_unique<NullAudioDevice>());
        return static_cast<const NullAudioDevice&>(device.output());
    }

    HandoverAudioDevice device;
    AudioClip music = Clip(2), blip = Clip(0.5f);
};

}  // namespace

TEST_F(HandoverAudioDeviceTest, WhatTheGameMadeBeforeTheOutputCameCarriesOver) {
    device.SetListenerVolume(0.5f);
    device.SetMuted(true);
    const MixerGroupId muffled = device.CreateGroup();
    device.SetGroupVolume(muffled, 0.4f);
    device.SetGroupLowPass(muffled, 800);
    const AudioVoiceId song = device.CreateVoice(), hum = device.CreateVoice(), sting = device.CreateVoice();
    device.SetGroup(song, muffled);
    device.Play(song, music, {0.8f, 1.5f, true});
    device.Play(hum, music, {1, 1, true});
    device.Stop(hum);  // a loop that was stopped stays stopped
    device.Play(sting, blip, {0.6f, 1, false});
    device.Update(1.0f);

    const NullAudioDevice& out = HandOver();
    EXPECT_FLOAT_EQ(out.ListenerVolume(), 0.5f);
    EXPECT_TRUE(out.IsMuted());
    EXPECT_FLOAT_EQ(device.GroupVolume(muffled), 0.4f);
    EXPECT_FLOAT_EQ(device.GroupLowPass(muffled), 800);
    EXPECT_EQ(out.VoiceCount(), 3u);

    // The looping play goes on through the new output, in its group, with its params.
    EXPECT_TRUE(device.IsPlaying(song));
    EXPECT_FLOAT_EQ(device.Params(song).pitch, 1.5f);
    device.SetMuted(false);
    int looping = 0;
    for (uint32_t id = 1; id <= 3; ++id) {
        if (out.MainClip(AudioVoiceId{id}).empty()) continue;
        ++looping;
        EXPECT_EQ(out.MainClip(AudioVoiceId{id}), music);
        EXPECT_FLOAT_EQ(out.OutputGain(AudioVoiceId{id}), 0.8f * 0.4f * 0.5f);
    }
    EXPECT_EQ(looping, 1);
    // Short plays are not carried over, but their voices keep their params for the next play.
    EXPECT_FALSE(device.IsPlaying(hum));
    EXPECT_FALSE(device.IsPlaying(sting));
    EXPECT_FLOAT_EQ(device.Params(sting).volume, 0.6f);
}

TEST_F(HandoverAudioDeviceTest, IdsMadeBeforeKeepWorkingAndStaleOnesStayStale) {
    const AudioVoiceId kept = device.CreateVoice(), gone = device.CreateVoice();
    const MixerGroupId group = device.CreateGroup(), dropped = device.CreateGroup();
    device.DestroyVoice(gone);
    device.DestroyGroup(dropped);

    HandOver();
    device.SetGroup(kept, group);
    device.SetGroupVolume(group, 0.25f);
    device.Play(kept, blip, {1, 1, false});
    EXPECT_TRUE(device.IsPlaying(kept));
    EXPECT_FLOAT_EQ(device.GroupVolume(group), 0.25f);
    device.Update(1.0f);
    EXPECT_FALSE(device.IsPlaying(kept));

    device.Play(gone, music, {1, 1, true});
    device.SetGroupVolume(dropped, 0.5f);
    EXPECT_FALSE(device.IsPlaying(gone));
    EXPECT_FLOAT_EQ(device.GroupVolume(dropped), 1);  // the master route's
    // A second handover moves the state again, and a null one changes nothing.
    device.Play(kept, music, {1, 1, true});
    HandOver();
    device.Handover(nullptr);
    EXPECT_TRUE(device.IsPlaying(kept));
    EXPECT_FLOAT_EQ(device.GroupVolume(group), 0.25f);
}

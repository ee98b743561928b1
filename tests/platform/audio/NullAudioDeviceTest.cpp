/*
 * Drives a NullAudioDevice by hand: clips are started on voices, time moves through Update calls,
 * and the tests read back positions, gains and buffer counts. No real clock is involved, so the
 * end of a play follows from clip length, pitch and the frame times passed in. The fixture gives
 * each test a new device with one voice and a 1 s clip; further voices and groups are made where a
 * test needs them. The later tests turn to limits on values, ids that no longer exist and how long
 * buffers live.
 */
#include "platform/backend/null/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

// One channel of constant samples; Clip(0.3f) is 2400 of them at the default rate.
AudioClip Clip(float seconds, int rate = 8000) {
    return AudioClip::FromFloat("clip", std::vector<float>(size_t(seconds * float(rate)), 0.25f), 1, rate);
}

// Rounds to the nearest whole number of frames: 1.0f - 0.99f over 0.01f comes out a hair under 1,
// and truncating would drop the very frame that ends the clip.
void Step(AudioDevice& device, float seconds, float frame) {
    for (long i = std::lround(seconds / frame); i > 0; --i) device.Update(frame);
}

class NullAudioDeviceTest : public ::testing::Test {
protected:
    // Must stay above `voice`, whose initializer calls it: members are built in declaration order.
    NullAudioDevice device;
    AudioVoiceId voice = device.CreateVoice();
    AudioClip second = Clip(1.0f);
};

}  // namespace

TEST_F(NullAudioDeviceTest, APlayLastsItsClipLengthOverPitch) {
    struct Case {
        float pitch;
        bool loop;
        float stillPlayingAt, stoppedAt;  // seconds of Update
    };
    // Length over pitch: the 1 s clip ends at 0.5 s with pitch 2 and at 2 s with pitch 0.5. The
    // looping case has no end, so its stoppedAt is not read.
    for (const Case c : {Case{1, false, 0.99f, 1.0f}, Case{2, false, 0.49f, 0.5f}, Case{0.5f, false, 1.99f, 2.0f},
                         Case{1, true, 30, 0}}) {
        device.Play(voice, second, {1, c.pitch, c.loop});
        Step(device, c.stillPlayingAt, 0.01f);
        EXPECT_TRUE(device.IsPlaying(voice)) << "pitch " << c.pitch;
        if (!c.loop) {
            Step(device, c.stoppedAt - c.stillPlayingAt, 0.01f);
            EXPECT_FALSE(device.IsPlaying(voice)) << "pitch " << c.pitch;
            EXPECT_EQ(device.PlaybackTime(voice), 0.0f);
        }
        device.Stop(voice);
    }
}

TEST_F(NullAudioDeviceTest, FrameTimesThatAddUpToTheLengthFinishTheClip) {
    device.Play(voice, second, {});
    // Sixty rounded steps of 1/60 need not add up to exactly 1, yet the clip has to end on the
    // sixtieth Update and not one frame late.
    for (int i = 0; i < 59; ++i) device.Update(1.0f / 60);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_NEAR(device.PlaybackTime(voice), 59.0f / 60, 1e-4f);
    device.Update(1.0f / 60);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(NullAudioDeviceTest, ALoopWrapsItsPositionAndStopsAtTheEndOnceLoopIsCleared) {
    device.Play(voice, second, {1, 1, true});
    // Two full rounds of the 1 s clip and half of a third, hence position 0.5.
    Step(device, 2.5f, 0.05f);
    EXPECT_NEAR(device.PlaybackTime(voice), 0.5f, 1e-3f);
    device.SetLoop(voice, false);
    // Clearing the loop keeps the position: 0.5 + 0.45 = 0.95 is still inside the clip, and the
    // next 0.1 s runs past its end.
    Step(device, 0.45f, 0.05f);
    EXPECT_TRUE(device.IsPlaying(voice));
    Step(device, 0.1f, 0.05f);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(NullAudioDeviceTest, PlayingAgainRestartsTheOneMainPlay) {
    device.Play(voice, second, {0.5f, 1, true});
    Step(device, 0.6f, 0.05f);
    // The same clip again: the position goes back to 0, and the play it replaces must not live on
    // as a one-shot.
    device.Play(voice, second, {0.5f, 1, true});
    EXPECT_EQ(device.PlaybackTime(voice), 0.0f);
    EXPECT_EQ(device.MainClip(voice), second);
    EXPECT_EQ(device.OneShotCount(voice), 0);

    const AudioClip other = Clip(0.3f);
    device.Play(voice, other, {1, 1, false});  // replaces the clip
    EXPECT_EQ(device.MainClip(voice), other);
    device.Play(voice, AudioClip{}, {});  // an empty clip only stops
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(NullAudioDeviceTest, OneShotsOverlapEachOtherAndTheMainPlay) {
    const AudioClip shortClip = Clip(0.2f);
    device.Play(voice, second, {});
    device.PlayOneShot(voice, shortClip);
    Step(device, 0.1f, 0.05f);
    device.PlayOneShot(voice, shortClip, 0.5f);
    EXPECT_EQ(device.OneShotCount(voice), 2);
    EXPECT_EQ(device.MainClip(voice), second);  // untouched
    // 0.25 s in all: the first 0.2 s shot is over, while the second, started at 0.1 s, is 0.15 s
    // in.
    Step(device, 0.15f, 0.05f);
    EXPECT_EQ(device.OneShotCount(voice), 1);  // the first has ended on its own
    device.Stop(voice);
    EXPECT_EQ(device.OneShotCount(voice), 0);
    EXPECT_FALSE(device.IsPlaying(voice));

    // A one-shot alone keeps the voice playing, at the voice's pitch.
    device.SetPitch(voice, 2);
    // At pitch 2 the 0.2 s clip lasts 0.1 s, which is two steps of 0.05 s.
    device.PlayOneShot(voice, shortClip);
    Step(device, 0.05f, 0.05f);
    EXPECT_TRUE(device.IsPlaying(voice));
    Step(device, 0.05f, 0.05f);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(NullAudioDeviceTest, PitchChangesTakeEffectWhilePlaying) {
    device.Play(voice, second, {});
    Step(device, 0.5f, 0.05f);
    device.SetPitch(voice, 2);
    // The first 0.5 s stays as played and only new time counts double: 0.5 + 0.2 * 2 = 0.9. The
    // next 0.05 s adds the missing 0.1.
    Step(device, 0.2f, 0.05f);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_NEAR(device.PlaybackTime(voice), 0.9f, 1e-3f);
    Step(device, 0.05f, 0.05f);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(NullAudioDeviceTest, PauseHoldsEveryPlayAndDelaysNewOnes) {
    AudioVoiceId late = device.CreateVoice();
    device.Play(voice, second, {});
    Step(device, 0.5f, 0.05f);
    device.SetPaused(true);
    // A play begun during the pause counts as playing but waits at position 0 until the device
    // resumes.
    device.Play(late, second, {});
    Step(device, 5, 0.05f);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_NEAR(device.PlaybackTime(voice), 0.5f, 1e-3f);
    EXPECT_TRUE(device.IsPlaying(late));
    EXPECT_EQ(device.PlaybackTime(late), 0.0f);
    device.SetPaused(false);
    // `voice` goes on from 0.5 and passes its end at 1.1, while `late` only now starts to move and
    // reaches 0.6.
    Step(device, 0.6f, 0.05f);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_NEAR(device.PlaybackTime(late), 0.6f, 1e-3f);
}

TEST_F(NullAudioDeviceTest, GainIsVoiceTimesGroupTimesListenerAndMuteSilencesAll) {
    MixerGroupId music = device.CreateGroup();
    device.SetGroupVolume(music, 0.5f);
    device.SetGroup(voice, music);
    device.Play(voice, second, {0.8f, 1, true});
    device.SetListenerVolume(0.5f);
    // 0.8 (voice) * 0.5 (group) * 0.5 (listener) = 0.2; without the group, further down, it is
    // 0.4.
    EXPECT_FLOAT_EQ(device.OutputGain(voice), 0.2f);

    device.SetMuted(true);
    EXPECT_EQ(device.OutputGain(voice), 0.0f);
    EXPECT_FLOAT_EQ(device.ListenerVolume(), 0.5f);  // muting keeps the listener volume
    EXPECT_TRUE(device.IsPlaying(voice));            // and every play
    device.SetMuted(false);

    device.DestroyGroup(music);  // back to the master route
    EXPECT_EQ(device.GroupOf(voice), MixerGroupId{});
    EXPECT_FLOAT_EQ(device.OutputGain(voice), 0.4f);
    device.SetGroup(voice, music);  // a group that is gone routes to master too
    EXPECT_EQ(device.GroupOf(voice), MixerGroupId{});
}

TEST_F(NullAudioDeviceTest, ValuesAreClampedAlikeOnEveryDevice) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in, volume, pitch;
    };
    // Each input is used as both volume and pitch, since their limits differ: -1 gives volume 0
    // but pitch kMinPitch. NaN needs handling of its own, because it compares false with both
    // limits; it becomes volume 0 and pitch 1.
    for (const Case c : {Case{-1, 0, kMinPitch}, Case{0.5f, 0.5f, 0.5f}, Case{9, 1, kMaxPitch}, Case{nan, 0, 1}}) {
        device.Play(voice, second, {c.in, c.in, false});
        EXPECT_EQ(device.Params(voice).volume, c.volume) << c.in;
        EXPECT_EQ(device.Params(voice).pitch, c.pitch) << c.in;
    }
    MixerGroupId group = device.CreateGroup();
    EXPECT_EQ(device.GroupLowPass(group), kLowPassOpen);
    device.SetGroupLowPass(group, 800);
    EXPECT_EQ(device.GroupLowPass(group), 800.0f);
    // A cutoff above kLowPassOpen is held to it, the same value a new group starts with.
    device.SetGroupLowPass(group, 1e9f);
    EXPECT_EQ(device.GroupLowPass(group), kLowPassOpen);

    // A frame time that is not a time does not move anything.
    device.Play(voice, second, {});
    // A NaN added to the position would stay there for good, and a negative time would move it
    // back before the start.
    device.Update(nan);
    device.Update(-3);
    EXPECT_EQ(device.PlaybackTime(voice), 0.0f);
}

TEST_F(NullAudioDeviceTest, StaleIdsAreIgnored) {
    device.DestroyVoice(voice);
    device.Play(voice, second, {});
    device.PlayOneShot(voice, second);
    device.SetVolume(voice, 0.1f);
    // Neither id exists here: the voice is destroyed and no group was created. Setters do nothing,
    // and getters answer with defaults.
    device.SetGroup(voice, MixerGroupId{42});
    device.Update(0.1f);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.PlaybackTime(voice), 0.0f);
    EXPECT_EQ(device.Params(voice).volume, 1.0f);  // the defaults
    EXPECT_EQ(device.VoiceCount(), 0u);
    device.SetGroupVolume(MixerGroupId{42}, 0);
    EXPECT_EQ(device.GroupVolume(MixerGroupId{42}), 1.0f);
}

TEST_F(NullAudioDeviceTest, BuffersLiveWhileTheClipDoesAndDestroyingOneStopsItsPlays) {
    {
        AudioClip passing = Clip(0.1f);
        EXPECT_TRUE(device.CreateBuffer(passing));
        EXPECT_TRUE(device.HasBuffer(passing));
        // The block's end drops the test's own copy, so from here the play alone keeps the clip,
        // and with it the buffer, alive.
        device.PlayOneShot(voice, passing);
    }
    device.Update(0.05f);
    EXPECT_EQ(device.BufferCount(), 1u);  // still playing: the play holds the clip
    device.Update(0.1f);
    EXPECT_EQ(device.BufferCount(), 0u);  // ended and every copy gone
    EXPECT_FALSE(device.CreateBuffer(AudioClip{}));

    AudioVoiceId other = device.CreateVoice();
    device.Play(voice, second, {1, 1, true});
    // One main play and one one-shot on separate voices share the clip, so destroying its buffer
    // has to end both kinds.
    device.PlayOneShot(other, second);
    device.DestroyBuffer(second);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_FALSE(device.IsPlaying(other));
    EXPECT_FALSE(device.HasBuffer(second));
}

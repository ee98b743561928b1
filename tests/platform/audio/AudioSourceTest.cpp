// Audio sources on the engine: play, loop, one-shots, enable/disable, listener volume and volume tweens.
#include <gtest/gtest.h>

#include "../Harness.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTweens.h"
#include "platform/audio/Synth.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Constant samples at 8000 a second, so Tone(0.5f) holds 4000 of them and a test can work out when
// a play ends.
AudioClip Tone(float seconds) {
    std::vector<float> samples(size_t(seconds * 8000), 0.1f);
    return AudioClip::FromFloat("tone", samples, 1, 8000);
}

struct AudioSourceTest : ::testing::Test {
    // The body runs once `world` is built and before the test's own body; gtest makes a new
    // fixture for each test, so the install is repeated each time.
    AudioSourceTest() { Audio::Install(nullptr); }
    TestWorld world;
};
}  // namespace

TEST_F(AudioSourceTest, PlaysForTheClipsLengthUnlessLooping) {
    auto& source = world.Create("s").AddComponent<AudioSource>();
    source.clip = Tone(0.5f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    world.StepSeconds(0.4f);
    EXPECT_TRUE(source.isPlaying());
    // 0.4 + 0.2 = 0.6 s, past the clip's 0.5 s end.
    world.StepSeconds(0.2f);
    EXPECT_FALSE(source.isPlaying());

    source.SetLoop(true);
    source.Play();
    // Four lengths of the clip, so only looping can keep it playing.
    world.StepSeconds(2);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysWhenPlayOnAwake) {
    auto& music = world.Create("music").AddComponent<AudioSource>();
    music.clip = Tone(1);
    music.SetLoop(true);
    music.playOnAwake = true;
    music.SetEnabled(false);
    // No Play call here: with playOnAwake set, enabling alone has to start the clip.
    music.SetEnabled(true);
    EXPECT_TRUE(music.isPlaying());
    music.SetEnabled(false);
    EXPECT_FALSE(music.isPlaying());
    music.Play();  // a disabled source stays silent
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndListenerVolumeIsGlobal) {
    auto& fx = world.Create("fx").AddComponent<AudioSource>();
    fx.PlayOneShot(Tone(0.3f));
    fx.PlayOneShot(Tone(0.3f), 0.5f);
    EXPECT_TRUE(fx.isPlaying());
    // Both 0.3 s clips start together, so 0.35 s outlasts them.
    world.StepSeconds(0.35f);
    EXPECT_FALSE(fx.isPlaying());
    AudioListener::SetVolume(0);
    EXPECT_EQ(AudioListener::volume(), 0);
    // Set through a static call, not on the fixture, so it is put back for whatever runs next.
    AudioListener::SetVolume(1);
}

TEST_F(AudioSourceTest, VolumeTweenAndMixerRoute) {
    auto& engineSound = world.Create("engine").AddComponent<AudioSource>();
    engineSound.clip = Tone(1);
    engineSound.SetLoop(true);
    engineSound.SetVolume(0);
    engineSound.Play();
    TweenVolume(engineSound, 1, 1.5f);
    // Just past the 1.5 s tween, so the volume has to rest on its target; the loop keeps the 1 s
    // clip going meanwhile.
    world.StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(engineSound.volume(), 1);
    AudioMixerGroup low = Audio::CreateGroup("low", 0.5f, 800);
    engineSound.SetOutputGroup(low);
    EXPECT_EQ(engineSound.outputGroup().name, "low");
    EXPECT_FLOAT_EQ(Audio::device().GroupVolume(low.id), 0.5f);
}

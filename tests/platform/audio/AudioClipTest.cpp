/*
 * Checks how a clip takes in float or 16-bit samples, reads them back, shares them between copies,
 * converts them and filters them. The clips are built from samples made in memory, so the expected
 * values can be worked out by hand. The filter tests compare loudness through Rms on tones from
 * Sine, or look at the steps between neighbouring samples of a square wave.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Log.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

AudioClip Sine(float hz, float seconds, int rate = 44100) {
    std::vector<float> s(size_t(seconds * float(rate)));
    // The peak is 0.5, so the RMS of an unfiltered tone is 0.5 / √2, about 0.354.
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2 * kPi * hz * float(i) / float(rate));
    return AudioClip::FromFloat("sine", std::move(s), 1, rate);
}

// Measures channel 0 only, from sample from onwards. from must be below c.samples(), or the
// division has no samples to average.
float Rms(const AudioClip& c, size_t from = 0) {
    double sum = 0;
    for (size_t i = from; i < c.samples(); ++i) sum += double(c.Sample(i, 0)) * c.Sample(i, 0);
    return float(std::sqrt(sum / double(c.samples() - from)));
}

}  // namespace

TEST(AudioClip, DescribesItsSamplesAndSharesThemBetweenCopies) {
    AudioClip stereo = AudioClip::FromFloat("pair", {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f, 0.4f, -0.4f}, 2, 8000);
    EXPECT_FALSE(stereo.empty());
    EXPECT_EQ(stereo.name(), "pair");
    EXPECT_EQ(stereo.channels(), 2);
    EXPECT_EQ(stereo.frequency(), 8000);
    EXPECT_EQ(stereo.samples(), 4u);
    EXPECT_FLOAT_EQ(stereo.length(), 4.0f / 8000);
    // Samples are interleaved and counted per channel: sample 2 of channel 1 is value 2 * 2 + 1 =
    // 5 of the list, -0.3.
    EXPECT_FLOAT_EQ(stereo.Sample(2, 1), -0.3f);
    EXPECT_EQ(stereo.Sample(4, 0), 0.0f);   // past the end
    EXPECT_EQ(stereo.Sample(0, 2), 0.0f);   // no such channel

    AudioClip copy = stereo;
    EXPECT_EQ(copy, stereo);
    EXPECT_EQ(copy.FloatData().data(), stereo.FloatData().data());
    AudioClip twin = AudioClip::FromFloat("pair", {0.1f, -0.1f}, 2, 8000);
    // An equal name does not make an equal clip: each one built has its own id, and 0 belongs to
    // the empty clip.
    EXPECT_NE(twin.id(), stereo.id());

    AudioClip none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.id(), 0u);
    EXPECT_EQ(none.length(), 0.0f);
    EXPECT_TRUE(none.name().empty());
}

TEST(AudioClip, Int16SamplesReadAsFloatsAndFloatsConvertWithClipping) {
    AudioClip pcm = AudioClip::FromInt16("pcm", {0, 16384, -32768, 32767}, 1, 22050);
    EXPECT_EQ(pcm.format(), SampleFormat::Int16);
    // 16-bit values are divided by 32768, so 16384 reads as 0.5 and -32768 as exactly -1.
    EXPECT_FLOAT_EQ(pcm.Sample(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(pcm.Sample(2, 0), -1.0f);
    EXPECT_EQ(pcm.ToInt16(), (std::vector<int16_t>{0, 16384, -32768, 32767}));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    AudioClip loud = AudioClip::FromFloat("loud", {2.0f, -3.0f, nan, 0.5f, -1.0f}, 1, 8000);
    // Floats are clipped to -1..1, then scaled by 32767 and rounded: 0.5 gives 16383.5, hence
    // 16384, and -1 gives -32767. NaN becomes silence.
    EXPECT_EQ(loud.ToInt16(), (std::vector<int16_t>{32767, -32767, 0, 16384, -32767}));
}

TEST(AudioClip, BadShapesGiveAnEmptyClipAndOneLogLine) {
    struct Case {
        size_t count;
        int channels, rate;
    };
    // Each case breaks one rule: three channels, no channels, a rate of zero, a rate too high, and
    // five values that do not divide into stereo pairs.
    for (const Case c : {Case{6, 3, 44100}, Case{4, 0, 44100}, Case{4, 1, 0}, Case{4, 1, 500000}, Case{5, 2, 44100}}) {
        // Declared inside the loop so that each case counts only its own log line.
        LogCapture log;
        AudioClip clip = AudioClip::FromFloat("bad", std::vector<float>(c.count), c.channels, c.rate);
        EXPECT_TRUE(clip.empty()) << c.channels << " channels at " << c.rate;
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST(AudioClip, LifetimeEndsWithTheLastCopy) {
    std::weak_ptr<const void> lifetime;
    {
        AudioClip clip = Sine(100, 0.01f);
        AudioClip copy = clip;
        lifetime = clip.Lifetime();
        // Drops one of two holders; the samples must live on until copy goes at the end of the
        // block.
        clip = {};
        EXPECT_FALSE(lifetime.expired());
    }
    EXPECT_TRUE(lifetime.expired());
}

TEST(AudioClip, LowPassedTakesHighTonesAwayAndKeepsLowOnes) {
    const AudioClip high = Sine(8000, 0.2f).LowPassed(500, false);
    const AudioClip low = Sine(100, 0.2f).LowPassed(500, false);
    const float full = 0.5f / std::sqrt(2.0f);
    // Skipping 441 samples, 10 ms at 44100 Hz, leaves out the filter's start from silence.
    EXPECT_LT(Rms(high, 441), full * 0.01f);  // four octaves above the cutoff: about -48 dB
    EXPECT_NEAR(Rms(low, 441), full, full * 0.05f);

    const AudioClip clip = Sine(100, 0.01f);
    // 30000 Hz lies above half the sample rate, 22050 Hz, the highest tone the clip can hold.
    EXPECT_EQ(clip.LowPassed(30000, false), clip);  // nothing to take away: the same clip
}

TEST(AudioClip, LowPassedLoopStillJoinsItsStart) {
    // A square wave of whole cycles: as a loop its last sample flows into its first.
    std::vector<float> s(44100 / 10);
    for (size_t i = 0; i < s.size(); ++i) s[i] = (i / 49) % 2 ? -0.5f : 0.5f;  // 90 cycles of 98 samples
    const AudioClip loop = AudioClip::FromFloat("loop", s, 1, 44100);
    // The raw wave ends low and starts high, so the seam is a full jump like those inside. It is
    // smoothed like them only if the filter enters the start as though it had just played the end.
    const AudioClip seamless = loop.LowPassed(300, true);
    const AudioClip plain = loop.LowPassed(300, false);
    const size_t last = loop.samples() - 1;
    // The seamless copy steps from its end to its start no more than it steps anywhere else.
    float largestStep = 0;
    for (size_t i = 1; i < seamless.samples(); ++i)
        largestStep = std::max(largestStep, std::fabs(seamless.Sample(i, 0) - seamless.Sample(i - 1, 0)));
    EXPECT_LE(std::fabs(seamless.Sample(0, 0) - seamless.Sample(last, 0)), largestStep * 1.01f);
    // Filtered from silence, the plain copy starts far from where its end is.
    EXPECT_GT(std::fabs(plain.Sample(0, 0) - plain.Sample(last, 0)), largestStep * 3);
}

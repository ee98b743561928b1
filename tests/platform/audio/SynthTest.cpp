/*
 * Renders short signals with the synth's building blocks and measures the result instead of
 * comparing it with stored samples. The helpers turn a signal into one number, such as frequency,
 * peak, RMS or brightness, over a time window or the whole signal. Tests begin with note names and
 * tones, go on to noise, filters and echo, and end with levels and the conversion to an AudioClip.
 * One-shot signals grow to fit what is added, while loops keep their length and wrap it, so
 * several tests run both kinds.
 */
#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::Synth;

namespace {

constexpr float kPi = 3.14159265f;

// Frequency from rising zero crossings between two times.
float MeasuredFrequency(const Signal& s, float from, float to) {
    const size_t a = s.FrameAt(from), b = s.FrameAt(to);
    int crossings = 0;
    // Starts one past the window's first sample because each turn looks back at the sample before.
    for (size_t i = a + 1; i < b; ++i)
        if (s.samples[i - 1] < 0 && s.samples[i] >= 0) ++crossings;
    // The count is whole, so the result moves in steps of 1 / (to - from): 2.5 Hz over 0.4 s, but
    // 20 Hz over 0.05 s. Callers' tolerances have to allow for that.
    return float(crossings) / (to - from);
}

// Stops at the signal's end, so a window wholly past it reads as 0.
float WindowPeak(const Signal& s, float from, float to) {
    float peak = 0;
    for (size_t i = s.FrameAt(from); i < s.FrameAt(to) && i < s.samples.size(); ++i)
        peak = std::max(peak, std::fabs(s.samples[i]));
    return peak;
}

// The window has to start before the signal's end, as the sum is divided by the number of samples
// in it.
float WindowRms(const Signal& s, float from, float to) {
    double sum = 0;
    const size_t a = s.FrameAt(from), b = std::min(s.FrameAt(to), s.samples.size());
    for (size_t i = a; i < b; ++i) sum += double(s.samples[i]) * s.samples[i];
    return float(std::sqrt(sum / double(b - a)));
}

// How bright a signal is: the size of its sample-to-sample steps against its level.
float Brightness(const Signal& s) {
    // Dividing by the level cancels gain, so sounds of different loudness can be compared. For
    // independent samples centred on zero, the mean squared step is twice the mean square, which
    // gives a ratio of sqrt(2).
    double steps = 0, level = 0;
    for (size_t i = 1; i < s.samples.size(); ++i) {
        steps += double(s.samples[i] - s.samples[i - 1]) * (s.samples[i] - s.samples[i - 1]);
        level += double(s.samples[i]) * s.samples[i];
    }
    return float(std::sqrt(steps / level));
}

// Amplitude 0.5, so its RMS is 0.5 / sqrt(2), about 0.354. There is no envelope, which leaves the
// level steady from the first sample.
Signal SineSignal(float hz, float seconds) {
    Signal s = Signal::OneShot();
    s.samples.resize(s.FrameAt(seconds));
    for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = 0.5f * std::sin(2 * kPi * hz * float(i) / kSampleRate);
    return s;
}

}  // namespace

TEST(Synth, NotesByNameAndNumber) {
    struct Case {
        const char* name;
        int midi;
    };
    // Valid notes run from 0 to 127, and -1 stands for every failure. B#3 is 59 + 1 = 60, so a
    // sharp may cross into the next octave, while G#9 would be 128 and is refused. A plain number
    // is read as the note itself.
    for (const Case c : {Case{"A4", 69}, Case{"C4", 60}, Case{"c4", 60}, Case{"C#4", 61}, Case{"Db4", 61},
                         Case{"Bb2", 46}, Case{"B#3", 60}, Case{"C-1", 0}, Case{"G9", 127}, Case{"60", 60},
                         Case{"0", 0}, Case{"G#9", -1}, Case{"128", -1}, Case{"H4", -1}, Case{"C", -1},
                         Case{"C44", -1}, Case{"C#", -1}, Case{"", -1}, Case{"4C", -1}, Case{"Cb-2", -1}}) {
        EXPECT_EQ(NoteNumber(c.name), c.midi) << '"' << c.name << '"';
    }
    EXPECT_FLOAT_EQ(NoteFrequency(69), 440.0f);
    // Twelve notes up is one octave, which doubles 440 to 880.
    EXPECT_FLOAT_EQ(NoteFrequency(81), 880.0f);
    EXPECT_NEAR(NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_EQ(NoteFrequency("nope"), 0.0f);
}

TEST(Synth, AToneHasItsPitchLengthAndEnvelope) {
    Signal s = Signal::OneShot();
    Tone tone;
    tone.frequency = 441;
    tone.hold = 0.5f;
    // Attack 0.01 s, decay 0.1 s, sustain level 0.5, release 0.2 s. The release follows the 0.5 s
    // hold, so the tone lasts 0.7 s, and its sustain peaks at 0.8 * 0.5 = 0.4.
    tone.envelope = {0.01f, 0.1f, 0.5f, 0.2f};
    tone.gain = 0.8f;
    AddTone(s, tone, 0.1f);

    EXPECT_NEAR(s.Duration(), 0.1f + 0.7f, 1.0f / kSampleRate);
    EXPECT_EQ(WindowPeak(s, 0, 0.1f), 0.0f);               // nothing before it starts
    EXPECT_NEAR(WindowPeak(s, 0.1f, 0.13f), 0.8f, 0.02f);  // attack to full
    EXPECT_NEAR(WindowPeak(s, 0.4f, 0.6f), 0.4f, 0.01f);   // sustain
    EXPECT_LT(WindowPeak(s, 0.79f, 0.8f), 0.01f);          // released to silence
    // Measured inside the hold, which runs from 0.1 to 0.6 s, where there are about 176 cycles to
    // count.
    EXPECT_NEAR(MeasuredFrequency(s, 0.2f, 0.6f), 441, 3);
}

TEST(Synth, EveryWaveKeepsItsPitchAndStaysCentred) {
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
        for (float hz : {110.0f, 880.0f, 3520.0f}) {
            Signal s = Signal::OneShot();
            Tone tone;
            tone.wave = wave;
            tone.frequency = hz;
            tone.hold = 1;
            // Full sustain with 1 ms edges, so nearly the whole second is steady tone.
            tone.envelope = {0.001f, 0.001f, 1, 0.001f};
            AddTone(s, tone);
            // 1% of the pitch, but at least 2 Hz: at 110 Hz, 1% would be 1.1 Hz, finer than the
            // 1.25 Hz that one crossing is worth over 0.8 s.
            EXPECT_NEAR(MeasuredFrequency(s, 0.1f, 0.9f), hz, std::max(hz * 0.01f, 2.0f)) << int(wave) << " at " << hz;
            double mean = 0;
            for (float v : s.samples) mean += v;
            EXPECT_NEAR(mean / double(s.samples.size()), 0, 0.01) << int(wave) << " at " << hz;
            EXPECT_LE(Peak(s), 0.5f * 1.1f);
        }
    }
}

TEST(Synth, SquareDutyIsTheShareOfEachCycleSpentHigh) {
    for (float duty : {0.125f, 0.25f, 0.5f}) {
        Signal s = Signal::OneShot();
        Tone tone;
        tone.wave = Wave::Square;
        tone.frequency = 100;
        tone.duty = duty;
        tone.hold = 1;
        tone.envelope = {0.001f, 0.001f, 1, 0.001f};
        AddTone(s, tone);
        size_t high = 0;
        // Adds 1 for each positive sample. The envelope scales samples without changing their
        // sign, so its ramps do not disturb the share.
        for (float v : s.samples) high += v > 0;
        EXPECT_NEAR(float(high) / float(s.samples.size()), duty, 0.01f) << duty;
    }
}

TEST(Synth, APitchGlideEndsOnItsEndFrequency) {
    Signal s = Signal::OneShot();
    Tone tone;
    tone.frequency = 200;
    tone.endFrequency = 800;
    tone.sweepTime = 0.5f;
    tone.hold = 1;
    tone.envelope = {0.001f, 0.001f, 1, 0.01f};
    AddTone(s, tone);
    // 7% fits a glide that is even in octaves: 200 to 800 Hz is a factor of 4, so after 0.05 of
    // 0.5 s the pitch is up by 4^0.1 = 1.149, and by about half of that on average. A glide even
    // in hertz would average 15%.
    EXPECT_NEAR(MeasuredFrequency(s, 0.0f, 0.05f), 200 * 1.07f, 15);  // on average 7% up over the first 50 ms
    EXPECT_NEAR(MeasuredFrequency(s, 0.6f, 0.95f), 800, 8);
}

TEST(Synth, NoiseIsRepeatableAndItsColourSetsItsBrightness) {
    const auto burst = [](NoiseColor color, uint32_t seed) {
        Signal s = Signal::OneShot();
        AddNoise(s, {color, 0.5f, {0.001f, 0.01f, 1, 0.01f}, 0.5f, seed});
        return s;
    };
    // The seed is the only source of variation: equal seeds must match sample for sample, and
    // another seed must not.
    EXPECT_EQ(burst(NoiseColor::Pink, 3).samples, burst(NoiseColor::Pink, 3).samples);
    EXPECT_NE(burst(NoiseColor::Pink, 3).samples, burst(NoiseColor::Pink, 4).samples);
    const float white = Brightness(burst(NoiseColor::White, 1));
    const float pink = Brightness(burst(NoiseColor::Pink, 1));
    const float brown = Brightness(burst(NoiseColor::Brown, 1));
    EXPECT_NEAR(white, std::sqrt(2.0f), 0.05f);  // independent samples
    EXPECT_LT(pink, white * 0.7f);
    EXPECT_LT(brown, pink * 0.5f);
    for (NoiseColor color : {NoiseColor::White, NoiseColor::Pink, NoiseColor::Brown}) {
        const Signal s = burst(color, 9);
        // A silent burst would meet the peak limit too, so its level is checked from below as
        // well.
        EXPECT_GT(WindowRms(s, 0.1f, 0.4f), 0.05f) << int(color);
        EXPECT_LE(Peak(s), 1.0f) << int(color);
    }
}

TEST(Synth, FiltersPassTheirBandAndCutTheOther) {
    struct Case {
        void (*filter)(Signal&);
        float hz;
        float minGain, maxGain;
    };
    const auto low = [](Signal& s) { LowPass(s, 500); };
    const auto high = [](Signal& s) { HighPass(s, 2000); };
    const auto gentleLow = [](Signal& s) { OnePoleLowPass(s, 200); };
    const auto gentleHigh = [](Signal& s) { OnePoleHighPass(s, 200); };
    // The stop-band cases lie a factor of ten from the cutoff. A 12 dB/octave slope leaves about
    // 1/100 there, under the 0.015 limit; a 6 dB/octave slope leaves about 1/10, between 0.08 and
    // 0.12.
    for (const Case c : {Case{low, 100, 0.97f, 1.03f}, Case{low, 5000, 0, 0.015f},     // 12 dB/octave
                         Case{high, 10000, 0.97f, 1.03f}, Case{high, 200, 0, 0.015f},
                         Case{gentleLow, 20, 0.97f, 1.01f}, Case{gentleLow, 2000, 0.08f, 0.12f},  // 6 dB/octave
                         Case{gentleHigh, 2000, 0.97f, 1.01f}, Case{gentleHigh, 20, 0.08f, 0.12f}}) {
        Signal s = SineSignal(c.hz, 1);
        // Only the second half is measured, before and after, to leave the filter's settling at
        // the start out of the gain.
        const float before = WindowRms(s, 0.5f, 1);
        c.filter(s);
        const float gain = WindowRms(s, 0.5f, 1) / before;
        EXPECT_GE(gain, c.minGain) << c.hz;
        EXPECT_LE(gain, c.maxGain) << c.hz;
    }
}

TEST(Synth, AGlidingCutoffOpensUpOverTheSignal) {
    Signal s = Signal::OneShot();
    AddNoise(s, {NoiseColor::White, 1, {0.001f, 0.01f, 1, 0.01f}, 0.5f, 1});
    LowPass(s, 200, 8000);
    Signal start = s, end = s;
    // Two windows of 7000 samples, each kept 1000 samples away from the signal's edge, where the
    // envelope ramps.
    start.samples.assign(s.samples.begin() + 1000, s.samples.begin() + 8000);
    end.samples.assign(s.samples.end() - 8000, s.samples.end() - 1000);
    EXPECT_GT(Brightness(end), Brightness(start) * 5);
}

TEST(Synth, ALoopKeepsItsLengthAndWrapsWhatRunsPastItsEnd) {
    Signal loop = Signal::Loop(1);
    Tone tone;
    tone.hold = 0.2f;
    tone.envelope = {0.001f, 0.01f, 1, 0.05f};
    // Starts at 0.9 s and lasts 0.2 + 0.05 s, so it ends at 1.15 s. In the 1 s loop the last 0.15
    // s lands at the start, leaving 0.2 to 0.85 s untouched; the one-shot below grows to 1.15 s
    // instead.
    AddTone(loop, tone, 0.9f);
    EXPECT_EQ(loop.samples.size(), size_t(kSampleRate));
    EXPECT_GT(WindowPeak(loop, 0, 0.1f), 0.4f);   // the part past the end
    EXPECT_EQ(WindowPeak(loop, 0.2f, 0.85f), 0.0f);

    Signal grows = Signal::OneShot();
    AddTone(grows, tone, 0.9f);
    EXPECT_NEAR(grows.Duration(), 1.15f, 1e-3f);
}

TEST(Synth, EchoRepeatsFadeByTheFeedback) {
    Signal click = Signal::OneShot();
    // A single sample of 1 makes the output at each multiple of the delay equal to that repeat's
    // gain.
    click.samples = {1.0f};
    Echo(click, 0.1f, 0.5f, 0.5f);
    const size_t d = click.FrameAt(0.1f);
    ASSERT_GT(click.samples.size(), 3 * d);
    EXPECT_FLOAT_EQ(click.samples[0], 1.0f);
    EXPECT_FLOAT_EQ(click.samples[d], 0.5f);
    EXPECT_FLOAT_EQ(click.samples[2 * d], 0.25f);
    EXPECT_FLOAT_EQ(click.samples[3 * d], 0.125f);

    Signal loop = Signal::Loop(1);
    loop.samples[loop.FrameAt(0.95f)] = 1.0f;
    Echo(loop, 0.1f, 0.5f, 0.5f);
    EXPECT_EQ(loop.samples.size(), size_t(kSampleRate));
    // Round the seam, and on round the loop: the tenth repeat lands on the click itself.
    const float rounds = 1 / (1 - std::pow(0.5f, 10.0f));
    // The click at 0.95 s first repeats at 1.05 s, which wraps to 0.05 s. Ten repeats of 0.1 s
    // make one full round at 0.5^10 of the strength, and summing all rounds gives the factor 1 /
    // (1 - 0.5^10), about 1.001.
    EXPECT_FLOAT_EQ(loop.samples[loop.FrameAt(0.05f)], 0.5f * rounds);
    EXPECT_FLOAT_EQ(loop.samples[loop.FrameAt(0.15f)], 0.25f * rounds);
}

TEST(Synth, SaturationKeepsFullScaleAndLiftsQuietParts) {
    Signal s = Signal::OneShot();
    s.samples = {1.0f, -1.0f, 0.1f, 2.0f};
    Saturate(s, 4);
    EXPECT_NEAR(s.samples[0], 1.0f, 1e-5f);
    EXPECT_NEAR(s.samples[1], -1.0f, 1e-5f);
    // A plain gain of 4 would give 0.4; the curve may bend that down a little, but not below 0.35.
    EXPECT_GT(s.samples[2], 0.35f);  // about 4 times louder
    EXPECT_LE(s.samples[3], 1.0f + 1e-5f);
}

TEST(Synth, LevelsTrimmingAndFades) {
    Signal s = SineSignal(100, 0.5f);
    s.samples.resize(s.samples.size() + 10000, 0.0f);  // a silent tail
    Normalize(s, 0.9f);
    EXPECT_NEAR(Peak(s), 0.9f, 1e-5f);
    EXPECT_NEAR(Rms(SineSignal(100, 1)), 0.5f / std::sqrt(2.0f), 1e-3f);
    TrimSilence(s);
    // About 5 ms of the silence stays after the sound, so the trimmed signal still ends on a zero
    // sample.
    EXPECT_NEAR(s.Duration(), 0.5f + 0.005f, 0.002f);
    EXPECT_EQ(s.samples.back(), 0.0f);

    Signal quiet = Signal::Loop(0.1f);
    // All samples are 0, so there is no peak to scale by; the signal has to stay silent rather
    // than turn into NaN from a division by zero.
    Normalize(quiet);
    TrimSilence(quiet);  // a loop keeps its length
    EXPECT_EQ(Peak(quiet), 0.0f);
    EXPECT_EQ(quiet.samples.size(), quiet.FrameAt(0.1f));

    Signal fade = SineSignal(100, 0.5f);
    FadeOut(fade, 0.1f);
    EXPECT_EQ(fade.samples.back(), 0.0f);
    // At 0.48 s, 0.02 of the 0.1 s fade is left: a gain of 0.2 on the 0.5 amplitude gives 0.1.
    EXPECT_LT(WindowPeak(fade, 0.48f, 0.5f), 0.11f);
}

TEST(Synth, ToClipMakesAMonoClipAtTheSignalsRate) {
    Signal s = SineSignal(100, 0.25f);
    // Changed after the samples were made: the clip must take the signal's own rate, not
    // kSampleRate, and keep the sample count without resampling.
    s.sampleRate = 22050;
    const AudioClip clip = ToClip(s, "tone");
    EXPECT_EQ(clip.name(), "tone");
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_EQ(clip.samples(), s.samples.size());
}

/*
 * Renders sounds as plain float samples in a Signal. AddTone and AddNoise work out a sound's
 * length, let a Writer make room for it, then generate short blocks, shape them with
 * Envelope::Level and add them to what is there. Filters, echo and level functions rewrite the
 * whole signal in place, so call order matters: a sound added after a filter is not filtered.
 * Loops keep their length throughout, with writes and echoes wrapping round and filters warmed up
 * on the loop's end. ToClip turns the finished samples into a clip.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/Biquad.h"

namespace engine::Synth {
namespace {

constexpr float kTwoPi = 6.28318530717958f;
constexpr float kMinAttack = 0.001f;
// Pitch, cutoff and envelope move in steps of this many samples (0.36 ms at 44.1 kHz): far too short to
// hear, and it keeps the costly functions out of the per-sample loop.
constexpr size_t kControlStep = 16;
// A gliding cutoff is redesigned this often (1.5 ms): smooth to the ear, and the design's trigonometry
// stays a small part of the cost.
constexpr size_t kFilterStep = 64;
// How much of a loop's end a filter runs over first, so its state at the start matches the end.
constexpr size_t kLoopWarmUp = 16384;

// Where a sound of `count` samples starting at frame `start` lands: a one-shot grows to fit it, a loop
// wraps it round its seam.
class Writer {
public:
    // Room for the whole sound is made here, so Add never resizes. A loop takes the start modulo
    // its length: frame 1200 in a loop of 1000 becomes index 200. An empty loop stays empty, and
    // Add then writes nothing.
    Writer(Signal& s, size_t start, size_t count) : samples_(s.samples) {
        if (!s.loop && start + count > samples_.size()) samples_.resize(start + count, 0.0f);
        index_ = samples_.empty() ? 0 : start % samples_.size();
    }
    void Add(const float* block, size_t count, float gain = 1) {
        const size_t n = samples_.size();
        // Copies in runs up to the end of the signal. A sound longer than the loop overlaps
        // itself: 2500 samples from index 200 of a 1000-sample loop go in as 800, 1000 and 700.
        while (count > 0 && n > 0) {
            const size_t run = std::min(count, n - index_);
            float* to = samples_.data() + index_;
            for (size_t i = 0; i < run; ++i) to[i] += block[i] * gain;
            block += run;
            count -= run;
            index_ += run;
            if (index_ == n) index_ = 0;
        }
    }

private:
    std::vector<float>& samples_;
    size_t index_ = 0;
};

// Small, fast and good enough for noise: xorshift32.
class Rng {
public:
    // Xorshift never leaves a state of zero, so a zero seed is replaced by a fixed one.
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {  // uniform in [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(int32_t(state_)) * (1.0f / 2147483648.0f);
    }

private:
    uint32_t state_;
};

class NoiseSource {
public:
    NoiseSource(NoiseColor color, uint32_t seed) : color_(color), rng_(seed) {}
    float Next() {
        const float white = rng_.Next();
        switch (color_) {
            case NoiseColor::White:
                return white;
            case NoiseColor::Pink: {
                // Sum of first-order filters whose poles spread over the audible range: about -3 dB/octave.
                b_[0] = 0.99886f * b_[0] + white * 0.0555179f;
                b_[1] = 0.99332f * b_[1] + white * 0.0750759f;
                b_[2] = 0.96900f * b_[2] + white * 0.1538520f;
                b_[3] = 0.86650f * b_[3] + white * 0.3104856f;
                b_[4] = 0.55000f * b_[4] + white * 0.5329522f;
                b_[5] = -0.7616f * b_[5] - white * 0.0168980f;
                // b_[6] still holds the scaled white sample of the previous call here, so the sum
                // must come before the line that overwrites it.
                const float pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + white * 0.5362f;
                b_[6] = white * 0.115926f;
                return pink * 0.2f;
            }
            case NoiseColor::Brown:
                // Leaky integration of white noise: -6 dB/octave, without drifting off.
                b_[0] = (b_[0] + 0.02f * white) / 1.02f;
                // The integrator has unit gain for a steady input, so its state stays within -1..1
                // but is usually small; the factor brings the level up.
                return b_[0] * 3.5f;
        }
        return white;
    }

private:
    NoiseColor color_;
    Rng rng_;
    std::array<float, 7> b_{};
};

float Wrap01(float phase) { return phase - std::floor(phase); }

// Built once, on first use. The entry after the 4096 steps closes the cycle, so interpolation can
// read one past the last step without wrapping.
const std::array<float, 4097>& SineTable() {
    static const std::array<float, 4097> table = [] {
        std::array<float, 4097> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = float(std::sin(double(i) / 4096.0 * 6.283185307179586));
        return t;
    }();
    return table;
}

// Expects a phase from 0 to 1, as a negative one would not survive the cast. Phase 1 gives x 4096,
// which is held to index 4095 with frac 1 and so reads the closing entry.
float SineAt(float phase) {
    const auto& table = SineTable();
    const float x = phase * 4096.0f;
    const size_t i = std::min(size_t(x), size_t(4095));
    const float frac = x - float(i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Smooths a jump of a stepped wave over the sample either side of it, which takes out most of the
// harsh aliasing of a naive square or saw at little cost (the polynomial band-limited step).
float PolyBlep(float t, float dt) {
    if (dt <= 0) return 0;
    // t is the phase since the jump and dt the phase step. The correction climbs from 0 to 1 over
    // the last sample before the jump, then goes from -1 back to 0 over the first one after it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

class Oscillator {
public:
    Oscillator(Wave wave, float duty) : wave_(wave), duty_(std::clamp(duty, 0.05f, 0.95f)) {
        if (wave == Wave::Saw) phase_ = 0.5f;  // starts at 0, not at its jump
    }
    // Writes the next `count` samples at a phase step of dt (frequency / sample rate).
    void Fill(float* out, size_t count, float dt) {
        switch (wave_) {
            case Wave::Sine:
                for (size_t i = 0; i < count; ++i, Step(dt)) out[i] = SineAt(phase_);
                break;
            case Wave::Saw:
                // Subtracting the correction brings both sides of the jump to 0: 1 - 1 just before
                // it and -1 + 1 just after.
                for (size_t i = 0; i < count; ++i, Step(dt)) out[i] = 2 * phase_ - 1 - PolyBlep(phase_, dt);
                break;
            case Wave::Square: {
                // A narrow pulse is off centre; centring it keeps envelopes from thumping.
                const float centre = 2 * duty_ - 1;
                // The rise at phase 0 adds a correction and the fall at duty_ subtracts one; the
                // wrapped phase is 0 exactly at the fall. At duty 0.125 the centre is -0.75, so
                // the levels become 1.75 and -0.25, which average to zero.
                for (size_t i = 0; i < count; ++i, Step(dt))
                    out[i] = (phase_ < duty_ ? 1.0f : -1.0f) + PolyBlep(phase_, dt) -
                             PolyBlep(Wrap01(phase_ + 1 - duty_), dt) - centre;
                break;
            }
            case Wave::Triangle:
                // The offset makes the wave start at 0 and rise: phase 0 gives 0, 0.25 gives 1 and
                // 0.75 gives -1. It has no jump, so it needs no correction.
                for (size_t i = 0; i < count; ++i, Step(dt)) out[i] = 4 * std::fabs(Wrap01(phase_ + 0.75f) - 0.5f) - 1;
                break;
        }
    }

private:
    // One subtraction is enough because AddTone keeps dt at 0.45 or less. The phase carries over
    // between Fill calls, so successive blocks join up.
    void Step(float dt) {
        phase_ += dt;
        if (phase_ >= 1) phase_ -= 1;
    }

    Wave wave_;
    float duty_;
    float phase_ = 0;
};

// tanh to within a few percent, without the cost of the library call in a per-sample loop.
float SoftClip(float x) {
    // The formula reaches exactly 1 at x = 3 (3 × 36 / 108), so the limits join it without a step.
    if (x <= -3) return -1;
    if (x >= 3) return 1;
    const float x2 = x * x;
    return x * (27 + x2) / (27 + 9 * x2);
}

void RunBiquad(Signal& s, bool high, float cutoff, float endCutoff, float q) {
    // Written as a negated test so that a NaN cutoff also leaves the signal untouched.
    if (s.samples.empty() || !(cutoff > 0)) return;
    const auto design = [&](float c) {
        return high ? Biquad::HighPass(c, q, s.sampleRate) : Biquad::LowPass(c, q, s.sampleRate);
    };
    const bool glide = endCutoff > 0 && endCutoff != cutoff;
    if (!glide) {
        Biquad filter = design(cutoff);
        if (s.loop)
            filter.RunLooped(s.samples);
        else
            filter.Run(s.samples);
        return;
    }
    Biquad filter = design(endCutoff);
    const size_t n = s.samples.size();
    if (s.loop) {
        // Start from the state the end of the loop leaves, filtered as the end is.
        for (size_t i = n - std::min(n, kLoopWarmUp); i < n; ++i) filter.Process(s.samples[i]);
    } else {
        filter.Reset();
    }
    // The glide is even in octaves: from 2000 to 500 Hz the ratio is 0.25, and halfway through the
    // cutoff is 1000 Hz. Retune keeps the filter's state, so the segments join without a break.
    const float ratio = endCutoff / cutoff;
    for (size_t i = 0; i < n; i += kFilterStep) {
        filter.Retune(design(cutoff * std::pow(ratio, float(i) / float(n))));
        const size_t end = std::min(n, i + kFilterStep);
        for (size_t j = i; j < end; ++j) s.samples[j] = filter.Process(s.samples[j]);
    }
}

// One-pole low-pass state; a high-pass is the input minus its low-passed part.
void RunOnePole(Signal& s, float cutoffHz, bool high) {
    if (s.samples.empty() || !(cutoffHz > 0) || s.sampleRate <= 0) return;
    const float c = std::min(cutoffHz, 0.49f * float(s.sampleRate));
    const float a = 1 - std::exp(-kTwoPi * c / float(s.sampleRate));
    float state = 0;
    const size_t n = s.samples.size();
    // The warm-up has to read the loop's end before the pass below overwrites it.
    if (s.loop)
        for (size_t i = n - std::min(n, kLoopWarmUp); i < n; ++i) state += a * (s.samples[i] - state);
    for (float& x : s.samples) {
        state += a * (x - state);
        x = high ? x - state : state;
    }
}

}  // namespace

Signal Signal::OneShot(int sampleRate) {
    Signal s;
    s.sampleRate = sampleRate;
    return s;
}

Signal Signal::Loop(float seconds, int sampleRate) {
    Signal s;
    s.sampleRate = sampleRate;
    s.loop = true;
    // FrameAt depends on sampleRate, so the rate must be set before this call.
    s.samples.assign(s.FrameAt(seconds), 0.0f);
    return s;
}

size_t Signal::FrameAt(float seconds) const {
    if (!(seconds > 0) || !std::isfinite(seconds) || sampleRate <= 0) return 0;
    return size_t(std::llround(double(seconds) * sampleRate));
}

float Envelope::Level(float t, float hold) const {
    if (!(t >= 0)) return 0;
    // The floor also keeps the division by a defined when attack is 0.
    const float a = std::max(attack, kMinAttack);
    const float d = std::max(decay, 1e-4f);
    const float s = std::clamp(sustain, 0.0f, 1.0f);
    // Decays close in on the sustain level exponentially, as a struck string or a drum does.
    const auto held = [&](float u) { return u < a ? u / a : s + (1 - s) * std::exp(-4 * (u - a) / d); };
    if (t <= hold) return held(t);
    if (!(release > 0)) return 0;
    const float x = (t - hold) / release;
    if (x >= 1) return 0;
    // The fade starts from the level reached at release, even in mid-attack, so nothing jumps.
    // Halfway through the release a quarter of that level is left.
    return held(hold) * (1 - x) * (1 - x);
}

void AddTone(Signal& out, const Tone& tone, float atSeconds) {
    if (out.sampleRate <= 0 || !(tone.frequency > 0) || !std::isfinite(tone.frequency)) return;
    const float rate = float(out.sampleRate);
    const float hold = std::max(tone.hold, 0.0f);
    const float length = tone.envelope.Length(hold);
    if (!(length > 0) || !std::isfinite(length)) return;
    const size_t count = size_t(std::ceil(length * rate));
    Writer writer(out, out.FrameAt(atSeconds), count);

    const bool glide = tone.endFrequency > 0;
    const float ratio = glide ? tone.endFrequency / tone.frequency : 1.0f;
    const float sweep = tone.sweepTime > 0 ? tone.sweepTime : length;
    const bool twin = tone.detuneCents != 0;
    const float detune = std::exp2(tone.detuneCents / 1200.0f);
    const float noise = std::clamp(tone.noise, 0.0f, 1.0f);
    Oscillator first(tone.wave, tone.duty);
    Oscillator second(tone.wave, tone.duty);
    Rng rng(tone.seed);

    for (size_t i = 0; i < count; i += kControlStep) {
        const float t = float(i) / rate;
        // From 440 to 880 Hz, half the sweep gives about 622 Hz, the middle in pitch. The cap at 1
        // holds the end frequency once the sweep is over.
        float f = glide ? tone.frequency * std::pow(ratio, std::min(t / sweep, 1.0f)) : tone.frequency;
        if (tone.vibratoDepth != 0)
            f *= std::exp2(tone.vibratoDepth / 12.0f * std::sin(kTwoPi * tone.vibratoRate * t));
        // Staying below half a cycle per sample avoids folding and keeps PolyBlep's two windows
        // apart.
        const float dt = std::clamp(f / rate, 0.0f, 0.45f);
        const float env0 = tone.envelope.Level(t, hold) * tone.gain;
        // The level at the start of the next step, so the ramp across this block meets the next
        // one.
        const float env1 = tone.envelope.Level(t + float(kControlStep) / rate, hold) * tone.gain;
        const size_t m = std::min(count - i, kControlStep);
        float block[kControlStep];
        first.Fill(block, m, dt);
        if (twin) {
            float other[kControlStep];
            second.Fill(other, m, std::min(dt * detune, 0.45f));
            for (size_t j = 0; j < m; ++j) block[j] = 0.5f * (block[j] + other[j]);
        }
        if (noise > 0)
            for (size_t j = 0; j < m; ++j) block[j] += noise * (rng.Next() - block[j]);
        // Divides by the full step even when the last block is short, because env1 lies a full
        // step ahead.
        const float slope = (env1 - env0) / float(kControlStep);
        for (size_t j = 0; j < m; ++j) block[j] *= env0 + slope * float(j);
        writer.Add(block, m);
    }
}

void AddNoise(Signal& out, const Noise& noise, float atSeconds) {
    if (out.sampleRate <= 0) return;
    const float rate = float(out.sampleRate);
    const float hold = std::max(noise.hold, 0.0f);
    const float length = noise.envelope.Length(hold);
    if (!(length > 0) || !std::isfinite(length)) return;
    const size_t count = size_t(std::ceil(length * rate));
    Writer writer(out, out.FrameAt(atSeconds), count);
    NoiseSource source(noise.color, noise.seed);
    for (size_t i = 0; i < count; i += kControlStep) {
        const float t = float(i) / rate;
        const float env0 = noise.envelope.Level(t, hold) * noise.gain;
        const float env1 = noise.envelope.Level(t + float(kControlStep) / rate, hold) * noise.gain;
        const size_t m = std::min(count - i, kControlStep);
        const float slope = (env1 - env0) / float(kControlStep);
        float block[kControlStep];
        for (size_t j = 0; j < m; ++j) block[j] = source.Next() * (env0 + slope * float(j));
        writer.Add(block, m);
    }
}

// Samples are added one for one without resampling, so both signals need the same rate for the
// pitch to hold.
void Mix(Signal& into, const Signal& from, float gain, float atSeconds) {
    if (from.samples.empty()) return;
    Writer writer(into, into.FrameAt(atSeconds), from.samples.size());
    writer.Add(from.samples.data(), from.samples.size(), gain);
}

void LowPass(Signal& s, float cutoffHz, float endCutoffHz, float q) { RunBiquad(s, false, cutoffHz, endCutoffHz, q); }

void HighPass(Signal& s, float cutoffHz, float endCutoffHz, float q) { RunBiquad(s, true, cutoffHz, endCutoffHz, q); }

void OnePoleLowPass(Signal& s, float cutoffHz) { RunOnePole(s, cutoffHz, false); }

void OnePoleHighPass(Signal& s, float cutoffHz) { RunOnePole(s, cutoffHz, true); }

void Saturate(Signal& s, float drive) {
    if (!(drive > 0)) return;
    // Scales so that an input of 1 comes out as 1: at drive 1 SoftClip gives 28/36, and norm is
    // 36/28.
    const float norm = 1.0f / SoftClip(drive);
    for (float& x : s.samples) x = SoftClip(drive * x) * norm;
}

void Echo(Signal& s, float delaySeconds, float feedback, float mix) {
    const size_t delay = s.FrameAt(delaySeconds);
    if (delay == 0 || s.samples.empty() || !(mix > 0)) return;
    const float fb = std::clamp(feedback, 0.0f, 0.95f);
    // Repeats until they are 60 dB down.
    const int repeats = fb > 0 ? std::clamp(int(std::ceil(std::log(0.001f) / std::log(fb))), 1, 64) : 1;
    if (!s.loop) s.samples.resize(s.samples.size() + delay * size_t(repeats), 0.0f);
    const size_t n = s.samples.size();
    std::vector<float> wet(n, 0.0f);
    if (s.loop) {
        // Round the seam: repeats that fall off the end come back in at the start, pass after pass.
        const int passes = std::min(64, int(double(delay) * repeats / double(n)) + 2);
        for (int pass = 0; pass < passes; ++pass)
            for (size_t i = 0; i < n; ++i) {
                // Reducing delay modulo n first keeps the unsigned subtraction from underflowing
                // when the delay is longer than the loop. In early passes wet[from] may not be
                // settled yet, which is why the loop is run over several times.
                const size_t from = (i + n - delay % n) % n;
                wet[i] = s.samples[from] + fb * wet[from];
            }
    } else {
        for (size_t i = delay; i < n; ++i) wet[i] = s.samples[i - delay] + fb * wet[i - delay];
    }
    for (size_t i = 0; i < n; ++i) s.samples[i] += mix * wet[i];
}

void Gain(Signal& s, float gain) {
    for (float& x : s.samples) x *= gain;
}

void Normalize(Signal& s, float peak) {
    const float current = Peak(s);
    // Near-silence is left alone, as dividing by a tiny peak would blow it up.
    if (current > 1e-9f) Gain(s, peak / current);
}

void FadeOut(Signal& s, float seconds) {
    const size_t n = std::min(s.samples.size(), s.FrameAt(seconds));
    if (n == 0) return;
    const size_t first = s.samples.size() - n;
    // The last factor is exactly 0: over four samples the gains are 0.75, 0.5, 0.25 and 0.
    for (size_t i = 0; i < n; ++i) s.samples[first + i] *= float(n - 1 - i) / float(n);
}

void TrimSilence(Signal& s, float threshold) {
    if (s.loop || s.samples.empty()) return;
    const float floor = Peak(s) * std::max(threshold, 0.0f);
    size_t last = s.samples.size();
    while (last > 0 && std::fabs(s.samples[last - 1]) <= floor) --last;
    // Keeps up to 5 ms beyond the last loud sample so that the fade falls on the quiet tail; if
    // less is left, the fade reaches into the sound itself.
    const size_t keep = std::min(s.samples.size(), last + s.FrameAt(0.005f));
    s.samples.resize(keep);
    FadeOut(s, 0.005f);
}

float Peak(const Signal& s) {
    float peak = 0;
    for (float x : s.samples) peak = std::max(peak, std::fabs(x));
    return peak;
}

float Rms(const Signal& s) {
    if (s.samples.empty()) return 0;
    double sum = 0;
    for (float x : s.samples) sum += double(x) * x;
    return float(std::sqrt(sum / double(s.samples.size())));
}

int NoteNumber(std::string_view name) {
    if (name.empty()) return -1;
    if (name[0] >= '0' && name[0] <= '9') {
        // Three digits cover 0 to 127, and the limit keeps value from overflowing.
        if (name.size() > 3) return -1;
        int value = 0;
        for (char c : name) {
            if (c < '0' || c > '9') return -1;
            value = value * 10 + (c - '0');
        }
        return value <= 127 ? value : -1;
    }
    static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // Setting this bit turns an ASCII capital into its small letter.
    const char letter = char(name[0] | 0x20);
    if (letter < 'a' || letter > 'g') return -1;
    int note = kSemitones[letter - 'a'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') {
        ++note;
        ++i;
    } else if (i < name.size() && name[i] == 'b') {
        --note;
        ++i;
    }
    bool negative = false;
    if (i < name.size() && name[i] == '-') {
        negative = true;
        ++i;
    }
    // Exactly one digit must be left, so a missing octave or trailing text is refused.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
    const int octave = negative ? -(name[i] - '0') : name[i] - '0';
    if (octave < -1) return -1;
    // Octave -1 starts at 0, so C4 is 12 × 5 + 0 = 60. An accidental may cross the octave: Cb4 is
    // 59, the same as B3. G9 is 127, and A9 falls outside the range.
    const int midi = 12 * (octave + 1) + note;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

float NoteFrequency(int midiNote) { return 440.0f * std::exp2(float(midiNote - 69) / 12.0f); }

float NoteFrequency(std::string_view name) {
    const int midi = NoteNumber(name);
    // AddTone adds nothing at frequency 0, so a misspelt note is silent.
    return midi < 0 ? 0.0f : NoteFrequency(midi);
}

AudioClip ToClip(const Signal& s, std::string name) {
    return AudioClip::FromFloat(std::move(name), s.samples, 1, s.sampleRate);
}

}  // namespace engine::Synth

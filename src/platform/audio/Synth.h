#pragma once
// A small synthesiser. The game ships no sound files: its sound design renders every clip in code at
// start-up from tones, noise, envelopes and filters (this file) and from note patterns on a tempo grid
// (SynthSequencer.h). Everything is deterministic, so a sound is the same on every run and every machine,
// and it never draws from the game's shared random generator.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine::Synth {

inline constexpr int kSampleRate = 44100;

// A mono sound being made, samples nominally in [-1, 1]. A looping signal has a fixed length and wraps
// round: what is added past its end lands at its start, and filters and echoes run across the seam, so the
// loop joins up without a click. A one-shot signal grows to fit whatever is added to it.
struct Signal {
    std::vector<float> samples;
    int sampleRate = kSampleRate;
    bool loop = false;

    static Signal OneShot(int sampleRate = kSampleRate);                               // empty, grows
    static Signal Loop(float seconds, int sampleRate = kSampleRate);                   // silence, fixed length
    float Duration() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
    size_t FrameAt(float seconds) const;  // the sample index of a time, rounded; 0 for negative times
};

enum class Wave {
    Sine,      // pure, soft
    Square,    // hollow at duty 0.5, thinner and more nasal towards 0.125
    Triangle,  // soft but brighter than a sine: flutes, bass
    Saw,       // bright and buzzy: leads, pads, engines
};

enum class NoiseColor {
    White,  // hiss: hats, sparkle
    Pink,   // even across octaves: rain, whooshes
    Brown,  // deep rumble: explosions, wind
};

// Loudness over the life of a sound, in seconds and levels 0..1. The sound rises to 1 over `attack`,
// falls towards `sustain` over `decay` (sustain 0 makes a pluck that dies away), holds there until the
// sound is released, then fades to 0 over `release`.
struct Envelope {
    float attack = 0.002f;  // at least 1 ms: a sound that jumps to full level clicks
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.05f;

    float Level(float t, float hold) const;  // t seconds after the start, released at `hold` seconds
    float Length(float hold) const { return hold + release; }
};

// One sound event: an oscillator through an envelope, optionally gliding in pitch.
struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440;     // Hz at the start
    float endFrequency = 0;    // Hz reached after sweepTime, gliding evenly in pitch; 0: no glide
    float sweepTime = 0;       // seconds of the glide; 0: the whole sound
    float duty = 0.5f;         // Square: share of each cycle spent high, 0.05..0.95
    float detuneCents = 0;     // adds a second oscillator this far above for a wider, chorused sound
    float vibratoDepth = 0;    // semitones
    float vibratoRate = 6;     // Hz
    float noise = 0;           // share of white noise mixed in, 0..1 (snares, hats, breath)
    float hold = 0.1f;         // seconds from the start until the envelope's release
    Envelope envelope;
    float gain = 0.5f;         // peak level
    uint32_t seed = 1;         // the noise's seed: the same seed gives the same noise
};

// A burst of coloured noise through an envelope.
struct Noise {
    NoiseColor color = NoiseColor::White;
    float hold = 0.1f;
    Envelope envelope;
    float gain = 0.5f;
    uint32_t seed = 1;
};

// Adds a sound into `out` starting at `atSeconds`.
void AddTone(Signal& out, const Tone& tone, float atSeconds = 0);
void AddNoise(Signal& out, const Noise& noise, float atSeconds = 0);
void Mix(Signal& into, const Signal& from, float gain = 1, float atSeconds = 0);

// Filters over the whole signal. A cutoff glides evenly in pitch from cutoffHz at the start to
// endCutoffHz at the end (0: a fixed cutoff). q 0.707 is flat; higher values ring at the cutoff.
void LowPass(Signal& s, float cutoffHz, float endCutoffHz = 0, float q = 0.707f);   // 12 dB/octave
void HighPass(Signal& s, float cutoffHz, float endCutoffHz = 0, float q = 0.707f);  // 12 dB/octave
void OnePoleLowPass(Signal& s, float cutoffHz);   // 6 dB/octave: gentle darkening
void OnePoleHighPass(Signal& s, float cutoffHz);  // 6 dB/octave: takes out rumble and offset

// Soft clipping (tanh): drive 1 warms, 4 growls, 10 is fuzz. A full-scale peak stays at full scale.
void Saturate(Signal& s, float drive);
// Repeats of the sound every delaySeconds, each feedback (0..0.95) times the last, mixed in at `mix`.
// A one-shot signal grows to hold the repeats until they have died away.
void Echo(Signal& s, float delaySeconds, float feedback, float mix);
void Gain(Signal& s, float gain);
void Normalize(Signal& s, float peak = 0.8f);  // scales so the loudest sample reaches `peak`; silence stays silent
void FadeOut(Signal& s, float seconds);        // to 0 at the very end
// One-shots: cuts the tail after the last sample above threshold × the peak (echo and release tails that
// have died away), ending on a 5 ms fade. Loops keep their length.
void TrimSilence(Signal& s, float threshold = 0.001f);
float Peak(const Signal& s);
float Rms(const Signal& s);

// Notes: "A4" is MIDI 69 (440 Hz), "C4" is 60 (middle C); sharps "C#4", flats "Db4", octaves from -1
// to 9, letters in either case; a plain number is a MIDI number. -1 for anything else.
int NoteNumber(std::string_view name);
float NoteFrequency(int midiNote);  // equal temperament
float NoteFrequency(std::string_view name);  // 0 when name is not a note

AudioClip ToClip(const Signal& s, std::string name);  // a mono float clip

}  // namespace engine::Synth

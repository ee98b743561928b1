// The motorbike: the twin engine's running loop and its start, both strung from single cylinder firings.
#include "scene/art/SoundRecipes.h"

#include "platform/audio/Synth.h"

namespace scene::art::sounds {

using namespace engine::Synth;
using engine::AudioClip;

namespace {

// One exhaust pulse of a cylinder firing: a short low buzz that dies within a few tens of milliseconds.
// Strung together at tens per second they make the engine's rumble.
void AddFiring(Signal& s, float at, float gain, uint32_t index) {
    Tone pulse;
    pulse.wave = Wave::Saw;
    pulse.frequency = 85.0f + 20.0f * Hash01(index * 3 + 1);
    pulse.endFrequency = pulse.frequency * 0.7f;
    pulse.noise = 0.3f;
    pulse.hold = 0.03f;
    pulse.envelope = {0.001f, 0.035f, 0.0f, 0.02f};
    pulse.gain = gain * (0.85f + 0.15f * Hash01(index * 3 + 2));
    pulse.seed = index + 1;
    AddTone(s, pulse, at);
}

// The engine's sound after its pulses: a resonant low-pass for the exhaust's body and a little grit.
void ShapeEngine(Signal& s) {
    LowPass(s, 1300, 0, 1.2f);
    Saturate(s, 2.2f);
    HighPass(s, 35);
}

}  // namespace

AudioClip Motor() {
    // 18 turns of the crank a second, two firings a turn (a twin): every pulse lands at a fixed place in
    // the one-second loop, so it repeats without a seam.
    constexpr int kCycles = 18;
    Signal s = Signal::Loop(1.0f);
    const float period = 1.0f / kCycles;
    for (int c = 0; c < kCycles; ++c) {
        AddFiring(s, period * float(c), 0.9f, uint32_t(2 * c));
        AddFiring(s, period * (float(c) + 0.42f), 0.8f, uint32_t(2 * c + 1));
    }
    ShapeEngine(s);
    Normalize(s, 0.8f);
    return ToClip(s, "Motor");
}

AudioClip EngineStart() {
    Signal s = Signal::OneShot();

    // The starter cranking: five heavy strokes.
    for (int i = 0; i < 5; ++i) {
        Tone stroke;
        stroke.wave = Wave::Saw;
        stroke.frequency = 70;
        stroke.noise = 0.5f;
        stroke.hold = 0.05f;
        stroke.envelope = {0.006f, 0.06f, 0.2f, 0.03f};
        stroke.gain = 0.45f;
        stroke.seed = uint32_t(30 + i);
        AddTone(s, stroke, 0.1f * float(i));
    }
    Tone whine;
    whine.wave = Wave::Square;
    whine.frequency = 380;
    whine.endFrequency = 560;
    whine.hold = 0.45f;
    whine.envelope = {0.02f, 0.1f, 1.0f, 0.05f};
    whine.gain = 0.04f;
    AddTone(s, whine);

    // It catches, revs up and settles to idle. Firing rate in pulses a second, over time.
    const auto rate = [](float t) {
        if (t < 0.85f) return 20.0f + (75.0f - 20.0f) * (t - 0.55f) / 0.3f;
        if (t < 1.35f) return 75.0f - (75.0f - 36.0f) * (t - 0.85f) / 0.5f;
        return 36.0f;
    };
    uint32_t index = 0;
    for (float t = 0.55f; t < 1.95f; ++index) {
        AddFiring(s, t, t < 0.7f ? 0.6f : 0.9f, index);
        // A twin fires unevenly: long gap, short gap.
        t += (index % 2 ? 1.16f : 0.84f) / rate(t);
    }
    s.samples.resize(s.FrameAt(2.0f));
    ShapeEngine(s);
    FadeOut(s, 0.25f);
    Normalize(s, 0.8f);
    return ToClip(s, "EngineStart");
}

}  // namespace scene::art::sounds

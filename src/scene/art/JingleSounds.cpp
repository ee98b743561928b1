// The short bright cues: the button press, the coin payout, a follower joining, the base's door opening.
#include "scene/art/SoundRecipes.h"

#include "platform/audio/Synth.h"

namespace scene::art::sounds {

using namespace engine::Synth;
using engine::AudioClip;

namespace {

// A struck bell: a sine and a few partials above it, the higher ones dying faster. The partials sit
// slightly off whole multiples, which is what makes it ring like metal rather than sound like an organ.
void AddBell(Signal& s, float frequency, float at, float gain, float decay) {
    struct Partial {
        float ratio, gain, decay;
    };
    static constexpr Partial kPartials[] = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 0.6f}, {3.01f, 0.25f, 0.35f}, {4.2f, 0.15f, 0.2f}};
    for (const Partial& p : kPartials) {
        Tone t;
        t.wave = Wave::Sine;
        t.frequency = frequency * p.ratio;
        t.hold = decay * p.decay;
        t.envelope = {0.001f, decay * p.decay, 0.0f, decay * p.decay * 0.5f};
        t.gain = gain * p.gain;
        AddTone(s, t, at);
    }
}

}  // namespace

// A soft rounded pop with a tick on top: the press of a toy button.
AudioClip Button() {
    Signal s = Signal::OneShot();
    Tone pop;
    pop.wave = Wave::Sine;
    pop.frequency = 520;
    pop.endFrequency = 900;
    pop.sweepTime = 0.04f;
    pop.hold = 0.03f;
    pop.envelope = {0.001f, 0.06f, 0.0f, 0.04f};
    pop.gain = 0.6f;
    AddTone(s, pop);
    Tone tick;
    tick.wave = Wave::Triangle;
    tick.frequency = 1800;
    tick.hold = 0.004f;
    tick.envelope = {0.001f, 0.015f, 0.0f, 0.01f};
    tick.gain = 0.2f;
    AddTone(s, tick);
    return Finish(s, "button", 0.7f);
}

AudioClip Coin() {
    Signal s = Signal::OneShot();
    Tone first;
    first.wave = Wave::Square;
    first.duty = 0.25f;
    first.frequency = NoteFrequency("B5");
    first.hold = 0.06f;
    first.envelope = {0.001f, 0.05f, 0.8f, 0.01f};
    first.gain = 0.35f;
    AddTone(s, first, 0);

    Tone second = first;
    second.frequency = NoteFrequency("E6");
    second.hold = 0.05f;
    second.envelope = {0.001f, 0.3f, 0.0f, 0.22f};
    AddTone(s, second, 0.06f);

    Tone shine;  // a soft octave above, for sparkle
    shine.frequency = NoteFrequency("E7");
    shine.hold = 0.04f;
    shine.envelope = {0.001f, 0.12f, 0.0f, 0.08f};
    shine.gain = 0.12f;
    AddTone(s, shine, 0.06f);

    HighPass(s, 300);
    LowPass(s, 9000);
    Echo(s, 0.09f, 0.25f, 0.25f);
    return Finish(s, "coin", 0.7f);
}

// A follower joins: a bright sweep upwards under a quick rising arpeggio.
AudioClip PowerUp() {
    Signal s = Signal::OneShot();
    Tone sweep;
    sweep.wave = Wave::Square;
    sweep.duty = 0.25f;
    sweep.frequency = 260;
    sweep.endFrequency = 1040;
    sweep.sweepTime = 0.32f;
    sweep.vibratoDepth = 0.3f;
    sweep.vibratoRate = 18;
    sweep.hold = 0.3f;
    sweep.envelope = {0.005f, 0.1f, 0.5f, 0.08f};
    sweep.gain = 0.18f;
    AddTone(s, sweep);
    const char* notes[] = {"C5", "E5", "G5", "C6", "E6"};
    for (int i = 0; i < 5; ++i) {
        Tone n;
        n.wave = Wave::Triangle;
        n.frequency = NoteFrequency(notes[i]);
        n.hold = 0.05f;
        n.envelope = {0.002f, 0.12f, 0.2f, 0.12f};
        n.gain = 0.35f;
        AddTone(s, n, 0.05f * float(i));
    }
    Echo(s, 0.11f, 0.3f, 0.25f);
    return Finish(s, "PowerUp", 0.8f);
}

AudioClip GateOpen() {
    Signal s = Signal::OneShot();
    const char* notes[] = {"G5", "C6", "E6", "G6"};
    for (int i = 0; i < 4; ++i)
        AddBell(s, NoteFrequency(notes[i]), 0.11f * float(i), i == 3 ? 0.5f : 0.4f, i == 3 ? 1.0f : 0.6f);
    Echo(s, 0.15f, 0.25f, 0.2f);
    return Finish(s, "GateOpen", 0.55f);
}

}  // namespace scene::art::sounds

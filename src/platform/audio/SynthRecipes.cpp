/*
 * Builds finished sounds from code alone: short effects layered from tones and filtered noise, an
 * engine strung together from single firings, and two songs written as text patterns. An effect
 * starts as an empty Signal, collects layers through AddTone, AddNoise or Mix, then passes through
 * filters, saturation or echo, so the order of those calls shapes the result. Most one-shots end
 * in Finish; the engine and music clips normalise themselves because their length has to stay
 * exact. The songs fill tracks, let the sequencer render them and get one Signal back. The recipes
 * share no state between calls.
 */
#include "platform/audio/SynthRecipes.h"

#include <cmath>

#include "platform/audio/Synth.h"
#include "platform/audio/SynthSequencer.h"

namespace engine::Synth::Recipes {
namespace {

// A fixed pseudo-random value in [0, 1) for an index: small variations that are the same on every run.
float Hash01(uint32_t i) {
    // The shifts and multiplications spread each input bit over the whole word, so neighbouring
    // indices give unrelated values. An index of 0 stays 0 throughout and returns exactly 0.
    i ^= i >> 16;
    i *= 0x7feb352du;
    i ^= i >> 15;
    i *= 0x846ca68bu;
    i ^= i >> 16;
    // Only the top 24 bits are kept because a float holds those exactly: the largest result is
    // 16777215 / 16777216, still below 1, where rounding all 32 bits could reach 1.
    return float(i >> 8) / 16777216.0f;
}

// One exhaust pulse of a cylinder firing: a short low buzz that dies within a few tens of milliseconds.
// Strung together at tens per second they make the engine's rumble.
void AddFiring(Signal& s, float at, float gain, uint32_t index) {
    Tone pulse;
    pulse.wave = Wave::Saw;
    // Pitch and level draw on separate hash inputs, 3n + 1 and 3n + 2, so they vary independently
    // and no two firings share one. The start lies between 85 and 105 Hz and falls to 70 % of
    // that.
    pulse.frequency = 85.0f + 20.0f * Hash01(index * 3 + 1);
    pulse.endFrequency = pulse.frequency * 0.7f;
    pulse.noise = 0.3f;
    pulse.hold = 0.03f;
    pulse.envelope = {0.001f, 0.035f, 0.0f, 0.02f};
    // The random part only takes away: the level stays between 85 % and 100 % of the gain passed
    // in.
    pulse.gain = gain * (0.85f + 0.15f * Hash01(index * 3 + 2));
    pulse.seed = index + 1;
    AddTone(s, pulse, at);
}

// The engine's sound after its pulses: a resonant low-pass for the exhaust's body and a little grit.
void ShapeEngine(Signal& s) {
    // Runs once over the summed pulses, so overlapping firings saturate together as one exhaust.
    // The low-pass comes first to limit what the saturation gets to distort; the high-pass comes
    // last and trims the lowest rumble from the result.
    LowPass(s, 1300, 0, 1.2f);
    Saturate(s, 2.2f);
    HighPass(s, 35);
}

// A struck bell: a sine and a few partials above it, the higher ones dying faster. The partials sit
// slightly off whole multiples, which is what makes it ring like metal rather than sound like an organ.
void AddBell(Signal& s, float frequency, float at, float gain, float decay) {
    struct Partial {
        float ratio, gain, decay;
    };
    // Each value is a factor on AddBell's arguments. With gain 0.5 and decay 1.0 the top partial
    // sounds at 4.2 times the frequency with gain 0.075 and fades in 0.2 s, while the fundamental
    // takes a full second.
    static constexpr Partial kPartials[] = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 0.6f}, {3.01f, 0.25f, 0.35f}, {4.2f, 0.15f, 0.2f}};
    for (const Partial& p : kPartials) {
        Tone t;
        t.wave = Wave::Sine;
        t.frequency = frequency * p.ratio;
        // The hold matches the decay, so the release does not cut a partial short; changing one
        // without the other alters how the bell rings out.
        t.hold = decay * p.decay;
        t.envelope = {0.001f, decay * p.decay, 0.0f, decay * p.decay * 0.5f};
        t.gain = gain * p.gain;
        AddTone(s, t, at);
    }
}

// Changes the signal in place. Trimming may shorten it, which is why recipes with a fixed length
// do not come through here.
AudioClip Finish(Signal& s, const char* name, float peak) {
    TrimSilence(s);
    Normalize(s, peak);
    return ToClip(s, name);
}

}  // namespace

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

    // Copied from the first note to keep its wave, duty and gain; only pitch, hold and envelope
    // change. It starts at 0.06 s, just as the first note's hold runs out.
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

    // Filtering before the echo means the repeats are made from the already softened sound.
    HighPass(s, 300);
    LowPass(s, 9000);
    Echo(s, 0.09f, 0.25f, 0.25f);
    return Finish(s, "Coin", 0.7f);
}

AudioClip Pickup() {
    Signal s = Signal::OneShot();
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i) {
        Tone t;
        t.wave = Wave::Square;
        t.duty = 0.125f;
        t.frequency = NoteFrequency(notes[i]);
        // Notes start 0.045 s apart and the first three are held for 0.04 s, so they run on
        // without a gap. The last one, at 0.135 s, is held longer and gets vibrato to close the
        // figure.
        t.hold = i == 3 ? 0.14f : 0.04f;
        t.envelope = {0.002f, 0.12f, 0.35f, i == 3 ? 0.15f : 0.06f};
        t.vibratoDepth = i == 3 ? 0.2f : 0.0f;
        t.vibratoRate = 9;
        t.gain = 0.3f;
        AddTone(s, t, 0.045f * float(i));

        Tone body = t;  // a triangle an octave down rounds the thin square out
        body.wave = Wave::Triangle;
        body.frequency *= 0.5f;
        body.gain = 0.25f;
        AddTone(s, body, 0.045f * float(i));
    }
    LowPass(s, 7000);
    HighPass(s, 200);
    Echo(s, 0.07f, 0.3f, 0.3f);
    return Finish(s, "Pickup", 0.7f);
}

AudioClip Hit() {
    Signal s = Signal::OneShot();
    Tone thump;
    thump.frequency = 170;
    // The fall from 170 to 45 Hz gives the thump its weight. It takes 0.12 s, longer than the 0.05
    // s hold, so the pitch is still dropping during the release.
    thump.endFrequency = 45;
    thump.sweepTime = 0.12f;
    thump.hold = 0.05f;
    thump.envelope = {0.001f, 0.15f, 0.0f, 0.1f};
    thump.gain = 0.9f;
    AddTone(s, thump);

    Tone crunch;
    crunch.wave = Wave::Square;
    crunch.frequency = 220;
    crunch.endFrequency = 80;
    crunch.sweepTime = 0.06f;
    crunch.noise = 0.4f;
    crunch.hold = 0.03f;
    crunch.envelope = {0.001f, 0.06f, 0.0f, 0.05f};
    crunch.gain = 0.35f;
    AddTone(s, crunch);

    // The noise gets a signal of its own so that the low-pass closing from 5000 to 500 Hz dulls it
    // alone and leaves the thump and crunch as they are.
    Signal smack = Signal::OneShot();
    AddNoise(smack, {NoiseColor::White, 0.02f, {0.001f, 0.06f, 0.0f, 0.05f}, 0.6f, 7});
    LowPass(smack, 5000, 500);
    Mix(s, smack);

    // Saturating after the mix lets the loud thump squash the other layers with it, which fuses
    // the three into one blow.
    Saturate(s, 3);
    HighPass(s, 40);
    return Finish(s, "Hit", 0.85f);
}

AudioClip Explosion() {
    Signal s = Signal::OneShot();
    // Rumble, blast and debris each need a different low-pass, so each is built and filtered in
    // its own signal before joining the mix.
    Signal rumble = Signal::OneShot();
    AddNoise(rumble, {NoiseColor::Brown, 0.3f, {0.002f, 0.8f, 0.25f, 1.1f}, 0.9f, 11});
    LowPass(rumble, 3000, 120);
    Mix(s, rumble);

    Signal blast = Signal::OneShot();
    AddNoise(blast, {NoiseColor::White, 0.05f, {0.001f, 0.2f, 0.0f, 0.15f}, 0.5f, 12});
    LowPass(blast, 6000, 700);
    Mix(s, blast);

    // Debris: a few late crackles.
    Signal debris = Signal::OneShot();
    for (uint32_t i = 0; i < 7; ++i) {
        // Crackles fall between 0.12 and 0.72 s, at the same places on every run. Later ones are
        // quieter: the gain 0.25 * (1 - at) goes from 0.22 down to about 0.07. Pushing the times
        // past 1 s would turn it negative.
        const float at = 0.12f + 0.6f * Hash01(i + 40);
        AddNoise(debris, {NoiseColor::White, 0.008f, {0.001f, 0.03f, 0.0f, 0.02f}, 0.25f * (1 - at), i + 13}, at);
    }
    LowPass(debris, 4000);
    Mix(s, debris);

    Tone boom;
    boom.frequency = 95;
    boom.endFrequency = 30;
    boom.sweepTime = 0.5f;
    boom.hold = 0.1f;
    boom.envelope = {0.001f, 0.45f, 0.0f, 0.3f};
    boom.gain = 0.9f;
    AddTone(s, boom);

    Saturate(s, 2.5f);
    HighPass(s, 30);
    return Finish(s, "Explosion", 0.85f);
}

AudioClip Click() {
    Signal s = Signal::OneShot();
    Tone tick;
    tick.frequency = 1800;
    tick.endFrequency = 1200;
    tick.hold = 0.004f;
    tick.envelope = {0.001f, 0.02f, 0.0f, 0.015f};
    tick.gain = 0.6f;
    AddTone(s, tick);

    Tone body;
    body.wave = Wave::Triangle;
    body.frequency = 700;
    body.hold = 0.003f;
    body.envelope = {0.001f, 0.015f, 0.0f, 0.012f};
    body.gain = 0.4f;
    AddTone(s, body);

    // High-passed apart from the rest: at 3000 Hz the filter would otherwise weaken the tick and
    // the 700 Hz body, which both lie below it.
    Signal snap = Signal::OneShot();
    AddNoise(snap, {NoiseColor::White, 0.002f, {0.001f, 0.006f, 0.0f, 0.004f}, 0.3f, 5});
    HighPass(snap, 3000);
    Mix(s, snap);
    return Finish(s, "Click", 0.6f);
}

AudioClip Whoosh() {
    Signal s = Signal::OneShot();
    // The slow 0.14 s attack takes up most of the 0.22 s hold, so the noise swells instead of
    // striking.
    AddNoise(s, {NoiseColor::Pink, 0.22f, {0.14f, 0.1f, 0.8f, 0.16f}, 0.8f, 21});
    // A resonant sweep upwards: the rushing air comes closer and brightens.
    LowPass(s, 300, 2800, 1.6f);
    HighPass(s, 150);
    return Finish(s, "Whoosh", 0.7f);
}

AudioClip GateChime() {
    Signal s = Signal::OneShot();
    const char* notes[] = {"G5", "C6", "E6", "G6"};
    // Bells enter 0.11 s apart and ring over each other; the last is louder and decays over 1 s
    // instead of 0.6 s, so the arpeggio comes to rest on it.
    for (int i = 0; i < 4; ++i)
        AddBell(s, NoteFrequency(notes[i]), 0.11f * float(i), i == 3 ? 0.5f : 0.4f, i == 3 ? 1.0f : 0.6f);
    Echo(s, 0.15f, 0.25f, 0.2f);
    return Finish(s, "GateChime", 0.7f);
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
        // A seed per stroke, 30 to 34, keeps the noise of the five strokes from being identical.
        stroke.seed = uint32_t(30 + i);
        AddTone(s, stroke, 0.1f * float(i));
    }
    Tone whine;
    whine.wave = Wave::Square;
    whine.frequency = 380;
    whine.endFrequency = 560;
    // Held for 0.45 s with a 0.05 s release, the whine is gone by 0.5 s, before the first firing
    // at 0.55 s.
    whine.hold = 0.45f;
    whine.envelope = {0.02f, 0.1f, 1.0f, 0.05f};
    whine.gain = 0.04f;
    AddTone(s, whine);

    // It catches, revs up and settles to idle. Firing rate in pulses a second, over time.
    const auto rate = [](float t) {
        // The pieces meet where they join: 20 pulses a second at 0.55 s, 75 at 0.85 s and 36 from
        // 1.35 s on. The rate must stay above zero, since the loop below divides by it to move
        // forward.
        if (t < 0.85f) return 20.0f + (75.0f - 20.0f) * (t - 0.55f) / 0.3f;
        if (t < 1.35f) return 75.0f - (75.0f - 36.0f) * (t - 0.85f) / 0.5f;
        return 36.0f;
    };
    uint32_t index = 0;
    // The step happens in the body because it depends on the current rate: the first gap is 0.84 /
    // 20 = 0.042 s. The factors 0.84 and 1.16 average 1, so the uneven beat keeps the intended
    // rate. Stopping before 1.95 s leaves the last pulse room to finish within 2 s.
    for (float t = 0.55f; t < 1.95f; ++index) {
        AddFiring(s, t, t < 0.7f ? 0.6f : 0.9f, index);
        // A twin fires unevenly: long gap, short gap.
        t += (index % 2 ? 1.16f : 0.84f) / rate(t);
    }
    // Sets the length to exactly 2 s before filtering and fading, so that the fade is measured
    // from the final end. Finish is not used, as its trimming could change this length.
    s.samples.resize(s.FrameAt(2.0f));
    ShapeEngine(s);
    FadeOut(s, 0.25f);
    Normalize(s, 0.8f);
    return ToClip(s, "EngineStart");
}

AudioClip EngineLoop() {
    // 18 turns of the crank a second, two firings a turn (a twin): every pulse lands at a fixed place in
    // the one-second loop, so it repeats without a seam.
    constexpr int kCycles = 18;
    // A loop signal carries sound past its end round to the start. That matters here: the last
    // pulse begins at 17.42 / 18 = 0.968 s and rings beyond 1 s.
    Signal s = Signal::Loop(1.0f);
    const float period = 1.0f / kCycles;
    for (int c = 0; c < kCycles; ++c) {
        AddFiring(s, period * float(c), 0.9f, uint32_t(2 * c));
        // The second firing comes 0.42 of a turn after the first, giving gaps of about 23 and 32
        // ms and the twin's uneven beat. Indices 2c and 2c + 1 run from 0 to 35, so the small
        // variations do not repeat within the loop.
        AddFiring(s, period * (float(c) + 0.42f), 0.8f, uint32_t(2 * c + 1));
    }
    ShapeEngine(s);
    Normalize(s, 0.8f);
    return ToClip(s, "EngineLoop");
}

AudioClip FightLoop() {
    Song song;
    song.bpm = 140;
    song.steps = 32;

    Track kick(Instruments::Kick());
    // Must be set before Pattern, which copies hitNote into each note it writes.
    kick.hitNote = NoteNumber("C2");
    kick.Pattern("X . . X . . X . X . . X . . X . | X . . X . . X . X . . X . X X X");
    // The song stores a copy, so a track has to be complete before it is added.
    song.tracks.push_back(kick);

    Track tom(Instruments::Tom());
    tom.gain = 0.8f;
    // A fill on the last four steps, 28 to 31, falling in pitch. Note names set the pitches here,
    // so hitNote plays no part.
    tom.Pattern(". . . . . . . . . . . . . . . . | . . . . . . . . . . . . C3 A2 F2 D2");
    song.tracks.push_back(tom);

    Track snare(Instruments::Snare());
    snare.hitNote = NoteNumber("D3");
    snare.gain = 0.8f;
    snare.Pattern(". . . . X . . . . . . . X . . x | . . . . X . . . . . . . X . . .");
    song.tracks.push_back(snare);

    Track hats(Instruments::HiHat());
    hats.gain = 0.7f;
    hats.Pattern("X x x x X x x x X x x x X x x x | X x x x X x x x X x x x X x X x");
    song.tracks.push_back(hats);

    Track bass(Instruments::Bass());
    // The order of these assignments does not matter: the sequencer runs a track's low-pass before
    // its drive, so the distortion adds harmonics above 1500 Hz again.
    bass.drive = 3;
    bass.lowPass = 1500;
    bass.gain = 0.9f;
    bass.Pattern("E2 . E2 E2 . E2 G2 . E2 . E2 E2 . Bb2 A2 G2 | E2 . E2 E2 . E2 G2 . E2 . E2 E2 D3 - B2 -");
    song.tracks.push_back(bass);

    Track alarm(Instruments::Lead());
    alarm.gain = 0.45f;
    // Three steps at 140 bpm put the echo 0.32 s behind, on the grid but off the beat.
    alarm.echoSteps = 3;
    alarm.echoMix = 0.25f;
    alarm.Pattern("B4 - . . . . . . C5 - . . . . . . | B4 - . . . . . . D5 - . . C5 - . .");
    song.tracks.push_back(alarm);

    Signal s = song.Render();
    Normalize(s, 0.8f);
    return ToClip(s, "FightLoop");
}

AudioClip MusicLoop() {
    Song song;
    song.bpm = 120;
    song.steps = 64;  // four bars: C, G, Am, F

    Track kick(Instruments::Kick());
    kick.hitNote = NoteNumber("C2");
    kick.gain = 0.8f;
    kick.Pattern("X . . . . . . . X . X . . . . . | X . . . . . . . X . X . . . . . | "
                 "X . . . . . . . X . X . . . . . | X . . . . . . . X . X . . . X .");
    song.tracks.push_back(kick);

    Track snare(Instruments::Snare());
    snare.hitNote = NoteNumber("D3");
    snare.gain = 0.5f;
    snare.Pattern(". . . . X . . . . . . . X . . . | . . . . X . . . . . . . X . . . | "
                  ". . . . X . . . . . . . X . . . | . . . . X . . . . . . . X . x x");
    song.tracks.push_back(snare);

    Track hats(Instruments::HiHat());
    hats.gain = 0.45f;
    // Each call appends the same bar at steps 0, 16, 32 and 48.
    for (int bar = 0; bar < 4; ++bar) hats.Pattern(". . X . . . X . . . X . . . X x", bar * 16);
    song.tracks.push_back(hats);

    Track bass(Instruments::Bass());
    bass.gain = 0.7f;
    bass.Pattern("C2 - . C3 . . C2 - . . C2 - C3 . . . | G1 - . G2 . . G1 - . . G1 - G2 . . . | "
                 "A1 - . A2 . . A1 - . . A1 - A2 . . . | F1 - . F2 . . F1 - . . F1 - F2 . G1 -");
    song.tracks.push_back(bass);

    Track chords(Instruments::Pad());
    chords.gain = 0.5f;
    // A chord, 14 holds and a rest make 15 steps, or 1.875 s, so the pad is released just before
    // the next chord. The voicings keep each voice within two semitones of its last note, also
    // from the fourth bar back to the first.
    chords.Pattern("C4+E4+G4 - - - - - - - - - - - - - - . | B3+D4+G4 - - - - - - - - - - - - - - . | "
                   "C4+E4+A4 - - - - - - - - - - - - - - . | C4+F4+A4 - - - - - - - - - - - - - - .");
    song.tracks.push_back(chords);

    Track lead(Instruments::Pluck());
    lead.gain = 0.6f;
    lead.echoSteps = 3;
    lead.echoFeedback = 0.3f;
    lead.echoMix = 0.25f;
    lead.Pattern("E5 - - G5 - - C6 - B5 - G5 - E5 - D5 - | D5 - - G5 - - B5 - A5 - G5 - D5 - . . | "
                 "C5 - - E5 - - A5 - G5 - E5 - C5 - D5 - | C5 - - F5 - - A5 - G5 - F5 - E5 - D5 -");
    song.tracks.push_back(lead);

    // Songs loop by default, so the signal is exactly 64 steps of 0.125 s. Normalising changes
    // only its level.
    Signal s = song.Render();
    Normalize(s, 0.8f);
    return ToClip(s, "MusicLoop");
}

}  // namespace engine::Synth::Recipes

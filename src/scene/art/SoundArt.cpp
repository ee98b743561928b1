#include "scene/art/SoundArt.h"

#include <map>

#include "platform/Log.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthRecipes.h"
#include "platform/audio/SynthSequencer.h"

namespace scene::art {

namespace synth = engine::Synth;
using engine::AudioClip;
using synth::Envelope;
using synth::Noise;
using synth::NoiseColor;
using synth::Signal;
using synth::Tone;
using synth::Wave;

namespace {

// A fixed value in [0, 1) for an index, for small irregularities that are the same on every run.
float Hash01(uint32_t i) {
    i ^= i >> 16;
    i *= 0x7feb352du;
    i ^= i >> 15;
    i *= 0x846ca68bu;
    i ^= i >> 16;
    return float(i >> 8) / 16777216.0f;
}

AudioClip Finish(Signal& s, const std::string& name, float peak) {
    synth::TrimSilence(s);
    synth::Normalize(s, peak);
    return synth::ToClip(s, name);
}

// A ready-made clip under the game's name for it.
AudioClip Renamed(const AudioClip& clip, const std::string& name) {
    std::span<const float> samples = clip.FloatData();
    if (samples.empty()) return clip;
    return AudioClip::FromFloat(name, std::vector<float>(samples.begin(), samples.end()), clip.channels(), clip.frequency());
}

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
    synth::AddTone(s, pop);
    Tone tick;
    tick.wave = Wave::Triangle;
    tick.frequency = 1800;
    tick.hold = 0.004f;
    tick.envelope = {0.001f, 0.015f, 0.0f, 0.01f};
    tick.gain = 0.2f;
    synth::AddTone(s, tick);
    return Finish(s, "button", 0.7f);
}

// A bike knocked out of the gang: a crunch of metal, a clang, and a falling "wah".
AudioClip DieGang() {
    Signal crunch = Signal::OneShot();
    Noise body;
    body.color = NoiseColor::Brown;
    body.hold = 0.06f;
    body.envelope = {0.002f, 0.3f, 0.0f, 0.1f};
    body.gain = 0.9f;
    body.seed = 7;
    synth::AddNoise(crunch, body);
    Noise grit;
    grit.color = NoiseColor::White;
    grit.hold = 0.03f;
    grit.envelope = {0.001f, 0.12f, 0.0f, 0.05f};
    grit.gain = 0.5f;
    grit.seed = 8;
    synth::AddNoise(crunch, grit, 0.01f);
    synth::LowPass(crunch, 2600, 400);

    Signal s = Signal::OneShot();
    synth::Mix(s, crunch);
    Tone fall;
    fall.wave = Wave::Square;
    fall.duty = 0.3f;
    fall.frequency = 440;
    fall.endFrequency = 70;
    fall.sweepTime = 0.5f;
    fall.hold = 0.38f;
    fall.envelope = {0.004f, 0.1f, 0.6f, 0.15f};
    fall.gain = 0.28f;
    synth::AddTone(s, fall, 0.03f);
    for (float f : {1320.0f, 1787.0f}) {
        Tone clang;
        clang.wave = Wave::Triangle;
        clang.frequency = f;
        clang.hold = 0.01f;
        clang.envelope = {0.001f, 0.3f, 0.0f, 0.12f};
        clang.gain = 0.18f;
        synth::AddTone(s, clang, 0.005f);
    }
    synth::Saturate(s, 1.8f);
    return Finish(s, "DieGang", 0.85f);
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
    synth::AddTone(s, sweep);
    const char* notes[] = {"C5", "E5", "G5", "C6", "E6"};
    for (int i = 0; i < 5; ++i) {
        Tone n;
        n.wave = Wave::Triangle;
        n.frequency = synth::NoteFrequency(notes[i]);
        n.hold = 0.05f;
        n.envelope = {0.002f, 0.12f, 0.2f, 0.12f};
        n.gain = 0.35f;
        synth::AddTone(s, n, 0.05f * float(i));
    }
    synth::Echo(s, 0.11f, 0.3f, 0.25f);
    return Finish(s, "PowerUp", 0.8f);
}

// The base's floor breaking up: a low rumble swelling under sharp cracks, ending in a heavy crack.
AudioClip FloorCrack() {
    Signal rumble = Signal::OneShot();
    Noise deep;
    deep.color = NoiseColor::Brown;
    deep.hold = 1.1f;
    deep.envelope = {0.35f, 0.3f, 0.8f, 0.45f};
    deep.gain = 0.8f;
    deep.seed = 21;
    synth::AddNoise(rumble, deep);
    synth::LowPass(rumble, 240);

    Signal cracks = Signal::OneShot();
    float t = 0.04f;
    for (uint32_t i = 0; i < 11; ++i) {
        Noise crack;
        crack.color = NoiseColor::White;
        crack.hold = 0.008f + 0.012f * Hash01(i * 7 + 1);
        crack.envelope = {0.001f, 0.04f, 0.0f, 0.03f};
        crack.gain = 0.5f + 0.5f * Hash01(i * 7 + 2);
        crack.seed = 40 + i;
        synth::AddNoise(cracks, crack, t);
        t += 0.05f + 0.1f * Hash01(i * 7 + 3);
    }
    Noise last;
    last.color = NoiseColor::Pink;
    last.hold = 0.06f;
    last.envelope = {0.001f, 0.25f, 0.0f, 0.15f};
    last.gain = 1.0f;
    last.seed = 60;
    synth::AddNoise(cracks, last, t + 0.05f);
    synth::HighPass(cracks, 700);

    Signal s = Signal::OneShot();
    synth::Mix(s, rumble);
    synth::Mix(s, cracks, 0.8f);
    Tone thump;
    thump.wave = Wave::Sine;
    thump.frequency = 110;
    thump.endFrequency = 38;
    thump.hold = 0.12f;
    thump.envelope = {0.002f, 0.3f, 0.0f, 0.2f};
    thump.gain = 0.7f;
    synth::AddTone(s, thump, t + 0.05f);
    synth::Saturate(s, 1.5f);
    return Finish(s, "FloorCrack", 0.85f);
}

// The riding music: a driving, sunny rock loop, eight bars at 132 bpm over E minor, C, G and D.
AudioClip Music() {
    using synth::Track;
    namespace instruments = synth::Instruments;
    synth::Song song;
    song.bpm = 132;
    song.steps = 128;

    Track kick(instruments::Kick());
    kick.hitNote = synth::NoteNumber("C2");
    kick.gain = 0.85f;
    for (int bar = 0; bar < 8; ++bar) kick.Pattern(bar % 4 == 3 ? "X . . . X . . X X . . . X . X ." : "X . . . X . . X . . X . X . . .", bar * 16);
    song.tracks.push_back(kick);

    Track snare(instruments::Snare());
    snare.hitNote = synth::NoteNumber("D3");
    snare.gain = 0.55f;
    for (int bar = 0; bar < 8; ++bar) snare.Pattern(bar == 7 ? ". . . . X . . . . . . . X . X X" : ". . . . X . . . . . . . X . . .", bar * 16);
    song.tracks.push_back(snare);

    Track hats(instruments::HiHat());
    hats.gain = 0.35f;
    hats.highPass = 6000;
    for (int bar = 0; bar < 8; ++bar) hats.Pattern("x . X . x . X . x . X . x . X x", bar * 16);
    song.tracks.push_back(hats);

    // Eighth-note bass pushing under the chords.
    Track bass(instruments::Bass());
    bass.gain = 0.75f;
    const char* bassBars[4] = {"E2 . E2 . E2 . E3 . E2 . E2 . D2 . E2 .", "C2 . C2 . C2 . C3 . C2 . C2 . B1 . C2 .",
                               "G1 . G1 . G1 . G2 . G1 . G1 . A1 . B1 .", "D2 . D2 . D2 . D3 . D2 . D2 . C2 . B1 ."};
    for (int bar = 0; bar < 8; ++bar) bass.Pattern(bassBars[bar % 4], bar * 16);
    song.tracks.push_back(bass);

    // Chugging power chords with a little grit.
    synth::Instrument guitar;
    guitar.tone.wave = Wave::Saw;
    guitar.tone.detuneCents = 9;
    guitar.tone.envelope = {0.004f, 0.12f, 0.45f, 0.05f};
    guitar.tone.gain = 0.16f;
    guitar.cutoff = 2400;
    guitar.endCutoff = 900;
    Track chords(guitar);
    chords.drive = 2.5f;
    chords.gain = 0.5f;
    const char* chordBars[4] = {"E3+B3 - . E3+B3 . . E3+B3 - . E3+B3 . E3+B3 - . D3+A3 -",
                                "C3+G3 - . C3+G3 . . C3+G3 - . C3+G3 . C3+G3 - . B2+F#3 -",
                                "G2+D3 - . G2+D3 . . G2+D3 - . G2+D3 . G2+D3 - . A2+E3 -",
                                "D3+A3 - . D3+A3 . . D3+A3 - . D3+A3 . D3+A3 - . B2+F#3 -"};
    for (int bar = 0; bar < 8; ++bar) chords.Pattern(chordBars[bar % 4], bar * 16);
    song.tracks.push_back(chords);

    // The hook, in the second half: a bright lead over the same chords.
    Track lead(instruments::Lead());
    lead.gain = 0.45f;
    lead.echoSteps = 3;
    lead.echoFeedback = 0.25f;
    lead.echoMix = 0.2f;
    lead.Pattern("B4 - E5 - G5 - F#5 - E5 - - - D5 - E5 - | G5 - - - E5 - C5 - E5 - - - G5 - A5 - | "
                 "B5 - - - A5 - G5 - D5 - - - G5 - F#5 - | F#5 - - - E5 - D5 - A5 - - - F#5 - - -",
                 64);
    song.tracks.push_back(lead);

    // And a sparkly pluck answering in the first half.
    Track pluck(instruments::Pluck());
    pluck.gain = 0.3f;
    pluck.echoSteps = 3;
    pluck.echoFeedback = 0.35f;
    pluck.echoMix = 0.3f;
    pluck.Pattern(". . . . . . . . E5 . G5 . B5 . . . | . . . . . . . . E5 . G5 . C6 . . . | "
                  ". . . . . . . . D5 . G5 . B5 . . . | . . . . . . . . D5 . F#5 . A5 . . .");
    song.tracks.push_back(pluck);

    Signal s = song.Render();
    synth::Normalize(s, 0.75f);
    return synth::ToClip(s, kMusicSound);
}

AudioClip Render(std::string_view name) {
    namespace recipes = synth::Recipes;
    if (name == "Motor") return Renamed(recipes::EngineLoop(), "Motor");
    if (name == "EngineStart") return Renamed(recipes::EngineStart(), "EngineStart");
    if (name == "button") return Button();
    if (name == "coin") return Renamed(recipes::Coin(), "coin");
    if (name == "DieGang") return DieGang();
    if (name == "PowerUp") return PowerUp();
    if (name == "GateOpen") return Renamed(recipes::GateChime(), "GateOpen");
    if (name == "FloorCrack") return FloorCrack();
    if (name == "Fight") return Renamed(recipes::FightLoop(), "Fight");
    if (name == kMusicSound) return Music();
    return {};
}

}  // namespace

const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = {"Motor",   "EngineStart", "button", "coin",  "DieGang",
                                                   "PowerUp", "GateOpen",    "FloorCrack", "Fight", kMusicSound};
    return names;
}

AudioClip MakeSound(std::string_view name) {
    static std::map<std::string, AudioClip, std::less<>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    AudioClip clip = Render(name);
    if (clip.empty()) {
        engine::Log::Warning("no sound named \"" + std::string(name) + "\"");
        return clip;
    }
    cache.emplace(std::string(name), clip);
    return clip;
}

}  // namespace scene::art

// The music: the riding loop and the finish fight's drums.
#include "scene/art/SoundRecipes.h"

#include "platform/audio/Synth.h"
#include "platform/audio/SynthSequencer.h"
#include "scene/art/SoundArt.h"

namespace scene::art::sounds {

using namespace engine::Synth;
using engine::AudioClip;

// Builds the song, then calls Step until it reports the end of the render; the loop body is empty
// because each call does its own share of the work. FinishMusic runs last, since levelling needs
// the complete mix.
AudioClip Music() {
    SongRender render(MusicSong());
    while (!render.Step()) {
    }
    return FinishMusic(render.signal());
}

// The riding music: a driving, sunny rock loop, eight bars at 132 bpm over E minor, C, G and D.
Song MusicSong() {
    Song song;
    song.bpm = 132;
    // Eight bars of 16 steps, about 14.5 seconds at this tempo. The bar loops below place bar n at
    // step n * 16, so bar 7 fills steps 112 to 127; a change of length has to reach those loops
    // and the lead's offset too.
    song.steps = 128;

    Track kick(Instruments::Kick());
    kick.hitNote = NoteNumber("C2");
    kick.gain = 0.85f;
    // Bars 3 and 7 take the busier pattern, which closes each four-bar phrase.
    for (int bar = 0; bar < 8; ++bar) kick.Pattern(bar % 4 == 3 ? "X . . . X . . X X . . . X . X ." : "X . . . X . . X . . X . X . . .", bar * 16);
    // The song receives a copy, so a track must have its settings and patterns before this point.
    song.tracks.push_back(kick);

    Track snare(Instruments::Snare());
    snare.hitNote = NoteNumber("D3");
    snare.gain = 0.55f;
    // Only the last bar adds hits on steps 126 and 127, a pickup into the repeat.
    for (int bar = 0; bar < 8; ++bar) snare.Pattern(bar == 7 ? ". . . . X . . . . . . . X . X X" : ". . . . X . . . . . . . X . . .", bar * 16);
    song.tracks.push_back(snare);

    Track hats(Instruments::HiHat());
    hats.gain = 0.35f;
    hats.highPass = 6000;
    for (int bar = 0; bar < 8; ++bar) hats.Pattern("x . X . x . X . x . X . x . X x", bar * 16);
    song.tracks.push_back(hats);

    // Eighth-note bass pushing under the chords.
    Track bass(Instruments::Bass());
    bass.gain = 0.75f;
    // One string per chord, in the order E, C, G, D. The last notes of a bar step away from the
    // root towards the next chord.
    const char* bassBars[4] = {"E2 . E2 . E2 . E3 . E2 . E2 . D2 . E2 .", "C2 . C2 . C2 . C3 . C2 . C2 . B1 . C2 .",
                               "G1 . G1 . G1 . G2 . G1 . G1 . A1 . B1 .", "D2 . D2 . D2 . D3 . D2 . D2 . C2 . B1 ."};
    for (int bar = 0; bar < 8; ++bar) bass.Pattern(bassBars[bar % 4], bar * 16);
    song.tracks.push_back(bass);

    // Chugging power chords with a little grit.
    Instrument guitar;
    guitar.tone.wave = Wave::Saw;
    guitar.tone.detuneCents = 9;
    guitar.tone.envelope = {0.004f, 0.12f, 0.45f, 0.05f};
    guitar.tone.gain = 0.16f;
    guitar.cutoff = 2400;
    guitar.endCutoff = 900;
    Track chords(guitar);
    chords.drive = 2.5f;
    chords.gain = 0.5f;
    // Each chord is a bare root and fifth, which stays clear under the drive. The order must match
    // bassBars, as both are indexed by bar % 4.
    const char* chordBars[4] = {"E3+B3 - . E3+B3 . . E3+B3 - . E3+B3 . E3+B3 - . D3+A3 -",
                                "C3+G3 - . C3+G3 . . C3+G3 - . C3+G3 . C3+G3 - . B2+F#3 -",
                                "G2+D3 - . G2+D3 . . G2+D3 - . G2+D3 . G2+D3 - . A2+E3 -",
                                "D3+A3 - . D3+A3 . . D3+A3 - . D3+A3 . D3+A3 - . B2+F#3 -"};
    for (int bar = 0; bar < 8; ++bar) chords.Pattern(chordBars[bar % 4], bar * 16);
    song.tracks.push_back(chords);

    // The hook, in the second half: a bright lead over the same chords.
    Track lead(Instruments::Lead());
    lead.gain = 0.45f;
    // Three steps are about 0.34 seconds here, so repeats of notes on even steps land on the odd
    // steps between them.
    lead.echoSteps = 3;
    lead.echoFeedback = 0.25f;
    lead.echoMix = 0.2f;
    // Four bars of 16 steps from step 64 end exactly at step 128. The bar lines take up no step.
    lead.Pattern("B4 - E5 - G5 - F#5 - E5 - - - D5 - E5 - | G5 - - - E5 - C5 - E5 - - - G5 - A5 - | "
                 "B5 - - - A5 - G5 - D5 - - - G5 - F#5 - | F#5 - - - E5 - D5 - A5 - - - F#5 - - -",
                 64);
    song.tracks.push_back(lead);

    // And a sparkly pluck answering in the first half.
    Track pluck(Instruments::Pluck());
    pluck.gain = 0.3f;
    pluck.echoSteps = 3;
    pluck.echoFeedback = 0.35f;
    pluck.echoMix = 0.3f;
    // With no offset this covers bars 0 to 3 and ends where the lead enters. Each bar rests for
    // eight steps, then plays three notes of its chord, such as E, G, B over E minor.
    pluck.Pattern(". . . . . . . . E5 . G5 . B5 . . . | . . . . . . . . E5 . G5 . C6 . . . | "
                  ". . . . . . . . D5 . G5 . B5 . . . | . . . . . . . . D5 . F#5 . A5 . . .");
    song.tracks.push_back(pluck);
    return song;
}

// Scales the caller's signal in place, so pass it only once fully rendered.
AudioClip FinishMusic(Signal& mix) {
    Normalize(mix, 0.75f);
    return ToClip(mix, kMusicSound);
}

AudioClip Fight() {
    Signal s = FightSong().Render();
    return FinishFight(s);
}

Song FightSong() {
    Song song;
    song.bpm = 140;
    // Two bars of 16 steps, about 3.4 seconds; every pattern below spells out both bars in one
    // string.
    song.steps = 32;

    Track kick(Instruments::Kick());
    kick.hitNote = NoteNumber("C2");
    kick.Pattern("X . . X . . X . X . . X . . X . | X . . X . . X . X . . X . X X X");
    song.tracks.push_back(kick);

    Track tom(Instruments::Tom());
    tom.gain = 0.8f;
    // Silent until the last four steps, 28 to 31, where a falling fill leads back to the top.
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
    bass.drive = 3;
    bass.lowPass = 1500;
    bass.gain = 0.9f;
    bass.Pattern("E2 . E2 E2 . E2 G2 . E2 . E2 E2 . Bb2 A2 G2 | E2 . E2 E2 . E2 G2 . E2 . E2 E2 D3 - B2 -");
    song.tracks.push_back(bass);

    Track alarm(Instruments::Lead());
    alarm.gain = 0.45f;
    alarm.echoSteps = 3;
    alarm.echoMix = 0.25f;
    // The calls come eight steps apart until the last, which follows after four and tightens the
    // end of the loop.
    alarm.Pattern("B4 - . . . . . . C5 - . . . . . . | B4 - . . . . . . D5 - . . C5 - . .");
    song.tracks.push_back(alarm);

    return song;
}

AudioClip FinishFight(Signal& mix) {
    Normalize(mix, 0.8f);
    return ToClip(mix, "Fight");
}

}  // namespace scene::art::sounds

#pragma once
// Music and rhythmic loops for the synthesiser: notes on a tempo grid, several tracks, each with its own
// instrument and effects, rendered to one signal. A looping song is exactly its grid long, and the tails
// of its last notes ring on over its start, so it loops without a seam.
//
//     Song song;  // 120 bpm, sixteenth-note steps, one bar of 16 steps
//     song.tracks.push_back(Track{Instruments::Bass()}.Pattern("C2 - . C2 | . . G1 - | C2 - . C2 | . . Bb1 -"));
//     Signal music = song.Render();  // a two-second loop
#include <string_view>
#include <vector>

#include "platform/audio/Synth.h"

namespace engine::Synth {

// How a track sounds: a tone whose pitch and hold come from each note (tone.frequency and tone.hold are
// ignored), optionally starting above the note's pitch and dropping onto it (drums, plucked basses).
struct Instrument {
    Tone tone;
    float pitchDrop = 0;          // semitones above the note the pitch starts at
    float pitchDropTime = 0.05f;  // seconds to fall onto the note
    // A filter on each note, gliding over the note's sound from cutoff to endCutoff (0: fixed): a
    // low-pass closing as the note fades is what makes a pluck. cutoff 0: no filter.
    float cutoff = 0;             // Hz
    float endCutoff = 0;          // Hz
    bool highPass = false;
    float q = 0.707f;
};

struct Note {
    float step = 0;      // start, in grid steps from the song's start (fractions allowed)
    int midi = 60;       // 0..127
    float length = 1;    // in steps, until the release
    float velocity = 1;  // 0..1, scales the instrument's gain
};

struct Track {
    Instrument instrument;
    std::vector<Note> notes;
    int hitNote = 60;          // the note an "x" in a pattern plays (drums)
    float lowPass = 0;         // Hz over the whole track, 0: none
    float highPass = 0;        // Hz over the whole track, 0: none
    float drive = 0;           // saturation over the whole track (Saturate), 0: none
    float echoSteps = 0;       // echo delay in steps, 0: none
    float echoFeedback = 0.3f;
    float echoMix = 0.3f;
    float gain = 1;            // the track's level in the mix

    Track() = default;
    explicit Track(Instrument i) : instrument(i) {}

    Track& Add(float step, int midi, float lengthSteps = 1, float velocity = 1);
    Track& Add(float step, std::string_view note, float lengthSteps = 1, float velocity = 1);  // a bad name logs and adds nothing
    // Writes notes from text, one token per step, separated by spaces, starting at firstStep:
    //   "C4", "F#3", "Bb2", "64"  a note starting on this step; "C4+E4+G4" a chord
    //   "-"                       holds the notes of the step before one step longer
    //   "."                       a rest
    //   "x", "X"                  hitNote, soft (0.55) or full
    //   "|"                       a bar line, for reading only: not a step
    // A token that is none of these logs one line and counts as a rest.
    Track& Pattern(std::string_view steps, int firstStep = 0, float velocity = 1);
};

struct Song {
    float bpm = 120;
    int stepsPerBeat = 4;  // 4: each step is a sixteenth note
    int steps = 16;        // the song's length in steps
    bool loop = true;      // a loop is exactly `steps` long; otherwise the song ends when its last note has died away
    std::vector<Track> tracks;

    float StepSeconds() const { return 60.0f / (bpm * float(stepsPerBeat)); }
    float Duration() const { return StepSeconds() * float(steps); }  // of the grid
    Signal Render(int sampleRate = kSampleRate) const;
};

// A song rendered a track at a time, or a piece of a track at a time, for a program that spreads a long
// song over several frames: once every track is in, signal() is what Song::Render gives, sample for sample.
class SongRender {
public:
    explicit SongRender(Song song, int sampleRate = kSampleRate);
    // Renders the rest of the next track into the mix; true once every track is in (and from then on).
    bool Step();
    // Renders the next piece of the track under way: up to kNotesPerPiece of its notes, or one of its
    // effects (the last one also mixes the track in). True once every track is in (and from then on).
    bool StepPiece();
    // How many StepPiece calls the whole song takes from the start.
    size_t Pieces() const;
    Signal& signal() { return out_; }
    const Song& song() const { return song_; }

    static constexpr size_t kNotesPerPiece = 16;

private:
    // What a track goes through after its notes, in this order; a track skips the effects it has not.
    enum class Stage { Notes, Filter, HighPass, LowPass, Drive, Echo, Done };
    static Stage NextStage(const Track& track, Stage after);
    void RunStage(const Track& track, Stage stage);

    Song song_;
    Signal out_;
    Signal part_;  // the track under way, before it is mixed in
    size_t next_ = 0;
    size_t note_ = 0;  // its next note
    Stage stage_ = Stage::Notes;
    bool valid_ = true;
};

// Starting points for tracks: the pitch of a drum is the note it plays (hitNote for patterns).
namespace Instruments {
Instrument Bass();      // round plucked bass
Instrument Pluck();     // bright short square pluck: arpeggios, leads
Instrument Lead();      // sustained square lead with a little vibrato
Instrument Pad();       // soft detuned saw chords
Instrument Bell();      // triangle bell: chimes
Instrument Kick();      // play around C2
Instrument Snare();     // play around D3
Instrument HiHat();     // any note: it is almost all noise; high-pass the track
Instrument Tom();       // play around G2..C3
}  // namespace Instruments

}  // namespace engine::Synth

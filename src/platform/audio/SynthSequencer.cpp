/*
 * Turns text patterns and notes into one mixed signal. Track's methods collect notes; SongRender
 * then takes one track at a time, adds its notes to a scratch signal, runs the track's effects
 * over that in a fixed order and mixes it into the output. A cursor of track, note and stage lets
 * the work stop after any piece and resume on the next call, and Song::Render simply drives it to
 * the end. A gliding filter is applied note by note, a fixed one once per track.
 */
#include "platform/audio/SynthSequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "platform/Log.h"

namespace engine::Synth {
namespace {

// AddNote and NextStage both ask this, so an instrument's filter runs in exactly one of the two
// places. Bass, 1600 to 350 Hz, glides; Lead, with endCutoff 0, does not.
bool GlidingFilter(const Instrument& i) { return i.cutoff > 0 && i.endCutoff > 0 && i.endCutoff != i.cutoff; }

// Adds one note; a filter that glides is run on the note alone (a fixed one runs on the whole track).
void AddNote(Signal& out, const Instrument& instrument, const Note& note, float stepSeconds, uint32_t seed) {
    // A copy, since pitch, hold, gain and seed are rewritten for each note while the instrument is
    // shared by the whole track.
    Tone tone = instrument.tone;
    const float pitch = NoteFrequency(note.midi);
    if (instrument.pitchDrop != 0) {
        // Twelve semitones double the frequency: a drop of 30 starts at 2^2.5, about 5.66 times
        // the note's pitch.
        tone.frequency = pitch * std::exp2(instrument.pitchDrop / 12.0f);
        tone.endFrequency = pitch;
        tone.sweepTime = instrument.pitchDropTime;
    } else {
        tone.frequency = pitch;
        // Overwrites any end frequency left in the instrument's tone.
        tone.endFrequency = 0;
    }
    // A negative length counts as 0, and velocity is clamped below, so odd note values cannot give
    // a negative hold or a boosted gain.
    tone.hold = std::max(note.length, 0.0f) * stepSeconds;
    tone.gain *= std::clamp(note.velocity, 0.0f, 1.0f);
    // Each hit gets its own noise, so a run of hats or snares does not sound like one sample repeated.
    tone.seed = tone.seed * 2654435761u + seed;
    const float start = note.step * stepSeconds;
    if (!GlidingFilter(instrument)) {
        AddTone(out, tone, start);
        return;
    }
    // The glide spans the signal it is given, so the note is rendered alone from time 0 and only
    // then mixed in at its start. Filtering the track's signal here would also filter the earlier
    // notes again.
    Signal sound = Signal::OneShot(out.sampleRate);
    AddTone(sound, tone, 0);
    if (instrument.highPass)
        HighPass(sound, instrument.cutoff, instrument.endCutoff, instrument.q);
    else
        LowPass(sound, instrument.cutoff, instrument.endCutoff, instrument.q);
    Mix(out, sound, 1, start);
}

// Splits text at every character for which isSeparator is true, dropping empty pieces.
template <typename Separator>
std::vector<std::string_view> Split(std::string_view text, Separator isSeparator) {
    // The pieces are views into text, so they are valid only as long as the text behind them.
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSeparator(text[i])) ++i;
        size_t end = i;
        while (end < text.size() && !isSeparator(text[end])) ++end;
        // After trailing separators i is already at the end and nothing is added. In the same way
        // "C4+" yields just "C4", and a lone "+" yields no pieces at all.
        if (end > i) tokens.push_back(text.substr(i, end - i));
        i = end;
    }
    return tokens;
}

// The cast is needed because std::isspace is undefined for negative values, which a plain char can
// hold.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsPlus(char c) { return c == '+'; }

}  // namespace

Track& Track::Add(float step, int midi, float lengthSteps, float velocity) {
    // A rejected note leaves the track unchanged, and returning the track keeps chained calls
    // going.
    if (midi < 0 || midi > 127) {
        Log::Warning("Synth: MIDI note " + std::to_string(midi) + " is out of range");
        return *this;
    }
    notes.push_back({step, midi, lengthSteps, velocity});
    return *this;
}

Track& Track::Add(float step, std::string_view note, float lengthSteps, float velocity) {
    const int midi = NoteNumber(note);
    // Returning here avoids a second warning from the overload that checks the range.
    if (midi < 0) {
        Log::Warning("Synth: '" + std::string(note) + "' is not a note");
        return *this;
    }
    return Add(step, midi, lengthSteps, velocity);
}

Track& Track::Pattern(std::string_view steps, int firstStep, float velocity) {
    int step = firstStep;
    // Indices instead of pointers, because adding notes can move the vector's storage.
    std::vector<size_t> sounding;  // notes started or held on the step before
    for (std::string_view token : Split(steps, IsSpace)) {
        // Skips the increment at the bottom of the loop, so a bar line takes no time.
        if (token == "|") continue;
        if (token == "-") {
            // The list is kept, so holds add up: "C2 - -" gives a length of 3. After a rest it is
            // empty, and "-" then only passes a step.
            for (size_t i : sounding) notes[i].length += 1;
        } else if (token == "." || token == "x" || token == "X") {
            sounding.clear();
            if (token != ".") {
                sounding.push_back(notes.size());
                notes.push_back({float(step), hitNote, 1, velocity * (token == "X" ? 1.0f : 0.55f)});
            }
        } else {
            sounding.clear();
            std::vector<int> chord;
            for (std::string_view name : Split(token, IsPlus)) chord.push_back(NoteNumber(name));
            // One bad name drops the whole chord, so "C4+?" adds no C4. The step still counts,
            // which keeps everything after it in place.
            const bool valid = !chord.empty() && std::find(chord.begin(), chord.end(), -1) == chord.end();
            if (!valid) {
                Log::Warning("Synth: '" + std::string(token) + "' is not a note");
            } else {
                for (int midi : chord) {
                    sounding.push_back(notes.size());
                    notes.push_back({float(step), midi, 1, velocity});
                }
            }
        }
        ++step;
    }
    return *this;
}

Signal Song::Render(int sampleRate) const {
    SongRender render(*this, sampleRate);
    while (!render.Step()) {
    }
    // signal() returns a reference, so without the move the whole signal would be copied out of a
    // renderer about to be destroyed.
    return std::move(render.signal());
}

SongRender::SongRender(Song song, int sampleRate) : song_(std::move(song)) {
    // These checks keep StepSeconds from dividing by zero and the grid from having no length. A
    // NaN tempo fails the first comparison, an infinite one the second.
    valid_ = song_.bpm > 0 && std::isfinite(song_.bpm) && song_.stepsPerBeat > 0 && song_.steps > 0 && sampleRate > 0;
    if (!valid_) {
        Log::Warning("Synth: a song needs a tempo, steps per beat and a length");
        // Leaves an empty signal with a rate of at least 1. With valid_ false, the first step
        // reports that the song is done.
        out_ = Signal::OneShot(std::max(sampleRate, 1));
        return;
    }
    out_ = song_.loop ? Signal::Loop(song_.Duration(), sampleRate) : Signal::OneShot(sampleRate);
}

bool SongRender::Step() {
    // next_ moves only when a track has been mixed in, so the loop runs until it changes. This
    // also finishes a track that StepPiece has begun.
    const size_t track = next_;
    bool done = StepPiece();
    while (!done && next_ == track) done = StepPiece();
    return done;
}

SongRender::Stage SongRender::NextStage(const Track& track, Stage after) {
    // A fixed filter does the same to the sum of the notes as to each one, at a fraction of the cost.
    const Instrument& instrument = track.instrument;
    // Indexed by Stage, so the entries must stay in the enum's order. For FightLoop's bass, which
    // has a gliding filter, a low-pass and drive, the path is Notes, LowPass, Drive, Done.
    const bool has[] = {false,
                        instrument.cutoff > 0 && !GlidingFilter(instrument),
                        track.highPass > 0,
                        track.lowPass > 0,
                        track.drive > 0,
                        track.echoSteps > 0};
    for (int s = int(after) + 1; s < int(Stage::Done); ++s)
        if (has[s]) return Stage(s);
    return Stage::Done;
}

void SongRender::RunStage(const Track& track, Stage stage) {
    const Instrument& instrument = track.instrument;
    switch (stage) {
        case Stage::Filter:
            if (instrument.highPass)
                HighPass(part_, instrument.cutoff, 0, instrument.q);
            else
                LowPass(part_, instrument.cutoff, 0, instrument.q);
            break;
        case Stage::HighPass: HighPass(part_, track.highPass); break;
        case Stage::LowPass: LowPass(part_, track.lowPass); break;
        case Stage::Drive: Saturate(part_, track.drive); break;
        // The delay is kept in steps and turned into seconds here, so echoes follow the song's
        // tempo.
        case Stage::Echo: Echo(part_, track.echoSteps * song_.StepSeconds(), track.echoFeedback, track.echoMix); break;
        case Stage::Notes:
        case Stage::Done: break;
    }
}

bool SongRender::StepPiece() {
    if (!valid_ || next_ >= song_.tracks.size()) return true;
    const Track& track = song_.tracks[next_];
    if (stage_ == Stage::Notes) {
        // The first piece of a track makes its scratch signal. For a looping song it is as long as
        // the output, so note tails and echoes wrap within the track before the mix. A track
        // without notes passes through here too and goes straight on.
        if (note_ == 0)
            part_ = song_.loop ? Signal::Loop(song_.Duration(), out_.sampleRate) : Signal::OneShot(out_.sampleRate);
        const size_t end = std::min(track.notes.size(), note_ + kNotesPerPiece);
        // The seed comes from the note's place in the track, not in the piece, so the sound does
        // not depend on how the work is divided.
        for (; note_ < end; ++note_)
            AddNote(part_, track.instrument, track.notes[note_], song_.StepSeconds(), uint32_t(note_ + 1));
        if (note_ < track.notes.size()) return false;
        stage_ = NextStage(track, Stage::Notes);
        // A track without effects is mixed in with its last notes.
        if (stage_ != Stage::Done) return false;
    } else {
        RunStage(track, stage_);
        stage_ = NextStage(track, stage_);
        if (stage_ != Stage::Done) return false;
    }
    // Reached once per track, after its last stage. Note and stage must both be reset, or the next
    // track would start in the middle.
    Mix(out_, part_, track.gain);
    part_ = Signal{};
    note_ = 0;
    stage_ = Stage::Notes;
    return ++next_ >= song_.tracks.size();
}

size_t SongRender::Pieces() const {
    if (!valid_) return 1;
    size_t pieces = 0;
    for (const Track& track : song_.tracks) {
        // Rounds up to whole pieces: FightLoop's bass has 21 notes, so 2 pieces, plus low-pass and
        // drive makes 4. An empty track still costs one call. The effects are counted through
        // NextStage so that the total matches what StepPiece does.
        pieces += std::max<size_t>(1, (track.notes.size() + kNotesPerPiece - 1) / kNotesPerPiece);
        for (Stage s = NextStage(track, Stage::Notes); s != Stage::Done; s = NextStage(track, s)) ++pieces;
    }
    return std::max<size_t>(pieces, 1);
}

namespace Instruments {

// The filter closes over each note, which rounds off the saw's bright start; being a glide, it
// costs one filter run per note.
Instrument Bass() {
    Instrument i;
    i.tone.wave = Wave::Saw;
    i.tone.envelope = {0.003f, 0.25f, 0.45f, 0.06f};
    i.tone.gain = 0.5f;
    i.cutoff = 1600;
    i.endCutoff = 350;
    return i;
}

// With a sustain of 0 the note fades within about 0.18 s, however long it is held.
Instrument Pluck() {
    Instrument i;
    i.tone.wave = Wave::Square;
    i.tone.duty = 0.25f;
    i.tone.envelope = {0.002f, 0.18f, 0.0f, 0.05f};
    i.tone.gain = 0.35f;
    i.cutoff = 6000;
    i.endCutoff = 1200;
    return i;
}

// Sustains at 0.7, so the written length is heard in full.
Instrument Lead() {
    Instrument i;
    i.tone.wave = Wave::Square;
    i.tone.duty = 0.5f;
    i.tone.envelope = {0.01f, 0.12f, 0.7f, 0.08f};
    i.tone.vibratoDepth = 0.12f;
    i.tone.vibratoRate = 5.5f;
    i.tone.gain = 0.3f;
    i.cutoff = 3500;
    return i;
}

// The gain is low because chords stack: three notes at 0.22 add up to 0.66.
Instrument Pad() {
    Instrument i;
    i.tone.wave = Wave::Saw;
    i.tone.detuneCents = 14;
    i.tone.envelope = {0.06f, 0.4f, 0.6f, 0.25f};
    i.tone.gain = 0.22f;
    i.cutoff = 1500;
    return i;
}

Instrument Bell() {
    Instrument i;
    i.tone.wave = Wave::Triangle;
    i.tone.envelope = {0.001f, 0.7f, 0.0f, 0.3f};
    i.tone.gain = 0.4f;
    return i;
}

// An "X" lasts one step, 0.107 s at 140 bpm. That is shorter than the 0.22 s decay, so at such
// tempos the release ends the kick and the tempo affects its length.
Instrument Kick() {
    Instrument i;
    i.tone.wave = Wave::Sine;
    i.tone.envelope = {0.001f, 0.22f, 0.0f, 0.05f};
    i.tone.gain = 0.95f;
    i.pitchDrop = 30;
    i.pitchDropTime = 0.045f;
    return i;
}

Instrument Snare() {
    Instrument i;
    i.tone.wave = Wave::Triangle;
    i.tone.noise = 0.75f;
    i.tone.envelope = {0.001f, 0.14f, 0.0f, 0.06f};
    i.tone.gain = 0.55f;
    i.pitchDrop = 5;
    i.pitchDropTime = 0.02f;
    i.cutoff = 9000;
    i.endCutoff = 3000;
    return i;
}

// No endCutoff, so the 7000 Hz high-pass is fixed and runs once over all the hits.
Instrument HiHat() {
    Instrument i;
    i.tone.wave = Wave::Square;
    i.tone.noise = 0.95f;
    i.tone.envelope = {0.001f, 0.045f, 0.0f, 0.02f};
    i.tone.gain = 0.3f;
    i.cutoff = 7000;
    i.highPass = true;
    return i;
}

// Seven semitones start the pitch about 1.5 times above the note, a gentler and slower fall than
// the kick's.
Instrument Tom() {
    Instrument i;
    i.tone.wave = Wave::Sine;
    i.tone.noise = 0.08f;
    i.tone.envelope = {0.001f, 0.3f, 0.0f, 0.08f};
    i.tone.gain = 0.75f;
    i.pitchDrop = 7;
    i.pitchDropTime = 0.08f;
    return i;
}

}  // namespace Instruments

}  // namespace engine::Synth

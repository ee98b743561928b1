#include "platform/audio/SynthSequencer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Log.h"

using namespace engine;
using namespace engine::Synth;

namespace {

// The first sample at or after `from` louder than `level`, in seconds; -1 when there is none.
float FirstSoundAfter(const Signal& s, float from, float level = 0.01f) {
    for (size_t i = s.FrameAt(from); i < s.samples.size(); ++i)
        if (std::fabs(s.samples[i]) > level) return float(i) / float(s.sampleRate);
    return -1;
}

struct Expected {
    float step;
    int midi;
    float length, velocity;
};

void ExpectNotes(const Track& track, const std::vector<Expected>& expected) {
    ASSERT_EQ(track.notes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(track.notes[i].step, expected[i].step) << "note " << i;
        EXPECT_EQ(track.notes[i].midi, expected[i].midi) << "note " << i;
        EXPECT_EQ(track.notes[i].length, expected[i].length) << "note " << i;
        EXPECT_FLOAT_EQ(track.notes[i].velocity, expected[i].velocity) << "note " << i;
    }
}

}  // namespace

TEST(SynthSequencer, PatternsWriteNotesHoldsRestsAndChords) {
    ExpectNotes(Track{}.Pattern("C4 - - . E4 | G4+B4 - 72"),
                {{0, 60, 3, 1}, {4, 64, 1, 1}, {5, 67, 2, 1}, {5, 71, 2, 1}, {7, 72, 1, 1}});

    Track drums;
    drums.hitNote = 36;
    drums.Pattern("X x . x", 8, 0.5f);
    ExpectNotes(drums, {{8, 36, 1, 0.5f}, {9, 36, 1, 0.275f}, {11, 36, 1, 0.275f}});

    Track added;
    added.Add(2.5f, "A4", 0.5f, 0.8f).Add(3, 40);
    ExpectNotes(added, {{2.5f, 69, 0.5f, 0.8f}, {3, 40, 1, 1}});
}

TEST(SynthSequencer, BadTokensAreRestsWithOneLineEach) {
    LogCapture log;
    Track track;
    track.Pattern("C4 Q9 - E4+Z1 G4").Add(0, "nope").Add(0, 200);
    ExpectNotes(track, {{0, 60, 1, 1}, {4, 67, 1, 1}});  // the hold after a bad token holds nothing
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains("Synth: 'Q9' is not a note"));
}

TEST(SynthSequencer, ALoopingSongIsExactlyItsGridLongAndNotesLandOnTheGrid) {
    Song song;
    song.bpm = 120;
    song.stepsPerBeat = 4;
    song.steps = 16;  // one bar of 2 s
    Track kick(Instruments::Kick());
    kick.Pattern(". . . . X");  // beat 2: 0.5 s
    song.tracks.push_back(kick);
    const Signal s = song.Render();
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(s.samples.size(), size_t(2 * kSampleRate));
    EXPECT_NEAR(FirstSoundAfter(s, 0), 0.5f, 0.002f);
}

TEST(SynthSequencer, TailsOfTheLastNotesRingOnOverTheStartOfALoop) {
    Song song;
    song.steps = 8;
    Track pad(Instruments::Pad());
    pad.Add(7, "C4", 1);  // the last step, with a 0.25 s release
    song.tracks.push_back(pad);
    const Signal loop = song.Render();
    EXPECT_GT(FirstSoundAfter(loop, 0), -1);
    EXPECT_LT(FirstSoundAfter(loop, 0), 0.01f);  // sounding from the first sample

    song.loop = false;
    const Signal once = song.Render();
    EXPECT_GT(once.Duration(), song.Duration() + 0.2f);  // grows to hold the tail
    EXPECT_NEAR(FirstSoundAfter(once, 0, 0.001f), 7 * song.StepSeconds(), 0.005f);
}

TEST(SynthSequencer, TrackEffectsAndLevelsApply) {
    Song song;
    song.steps = 16;
    Track lead(Instruments::Lead());
    lead.Add(0, "A4", 2);
    song.tracks.push_back(lead);
    const float dry = Peak(song.Render());

    song.tracks[0].gain = 0.5f;
    EXPECT_NEAR(Peak(song.Render()), dry * 0.5f, dry * 0.01f);

    song.tracks[0].gain = 1;
    song.tracks[0].echoSteps = 8;  // half the bar later
    song.tracks[0].echoMix = 0.5f;
    const Signal echoed = song.Render();
    EXPECT_NEAR(FirstSoundAfter(echoed, 0.5f), 8 * song.StepSeconds(), 0.01f);
}

TEST(SynthSequencer, ASongWithoutATempoRendersSilenceAndSaysSo) {
    LogCapture log;
    Song song;
    song.bpm = 0;
    song.tracks.push_back(Track{Instruments::Bell()}.Pattern("C5"));
    const Signal s = song.Render();
    EXPECT_EQ(Peak(s), 0.0f);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A song rendered a track at a time sounds exactly as rendered at once, looping or not: each step mixes
// in one track, and the signal so far is the tracks before it.
TEST(SynthSequencer, ASongRenderedATrackAtATimeIsTheSameSong) {
    for (const bool loop : {true, false}) {
        Song song;
        song.loop = loop;
        song.tracks.push_back(Track{Instruments::Kick()}.Pattern("X . . . X . . ."));
        Track bass(Instruments::Bass());
        bass.drive = 2;
        bass.lowPass = 1200;
        song.tracks.push_back(bass.Pattern("E2 - . E2 G2 - . D2"));
        Track lead(Instruments::Lead());
        lead.echoSteps = 3;
        song.tracks.push_back(lead.Pattern(". . B4 - E5 - . ."));

        SongRender render(song);
        ASSERT_FALSE(render.Step()) << "loop " << loop;
        Song first = song;
        first.tracks.resize(1);
        EXPECT_EQ(render.signal().samples, first.Render().samples) << "loop " << loop;
        ASSERT_FALSE(render.Step());
        ASSERT_TRUE(render.Step());
        EXPECT_TRUE(render.Step());  // done stays done
        EXPECT_EQ(render.signal().samples, song.Render().samples) << "loop " << loop;
        EXPECT_EQ(render.signal().loop, loop);
    }
}

// A song rendered a piece at a time (a few notes, or one effect) is the same song too, and takes exactly
// the pieces it says: a long track, one without effects, one with every effect, and one with no notes.
TEST(SynthSequencer, ASongRenderedAPieceAtATimeIsTheSameSong) {
    for (const bool loop : {true, false}) {
        Song song;
        song.loop = loop;
        song.steps = 64;
        Track hats(Instruments::HiHat());
        for (int bar = 0; bar < 4; ++bar) hats.Pattern("x x X x x x X x x x X x x x X x", bar * 16);
        hats.highPass = 6000;
        song.tracks.push_back(hats);
        song.tracks.push_back(Track{Instruments::Kick()}.Pattern("X . . . X . . ."));
        Instrument pluck = Instruments::Pluck();
        pluck.endCutoff = 0;  // a fixed filter over the whole track
        Track lead(pluck);
        lead.lowPass = 3000;
        lead.drive = 2;
        lead.echoSteps = 3;
        song.tracks.push_back(lead.Pattern(". . B4 - E5 - . . G5 . . ."));
        song.tracks.push_back(Track{Instruments::Bass()});

        SongRender render(song);
        const size_t pieces = render.Pieces();
        // The hats' 64 notes in four pieces, their instrument's filter and the track's high-pass; the kick's
        // notes; the lead's notes and four effects; the empty bass.
        EXPECT_EQ(pieces, 6u + 1u + 5u + 1u) << "loop " << loop;
        size_t taken = 1;
        while (!render.StepPiece()) ++taken;
        EXPECT_EQ(taken, pieces) << "loop " << loop;
        EXPECT_TRUE(render.StepPiece());  // done stays done
        EXPECT_EQ(render.signal().samples, song.Render().samples) << "loop " << loop;
    }
}

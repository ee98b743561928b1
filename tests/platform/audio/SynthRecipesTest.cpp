/*
 * Renders each recipe in a table and checks the samples themselves: length, peak level, offset,
 * and how the sound begins and ends. Loops are judged by the step across their seam, other sounds
 * by silence at both ends. A second test renders each recipe twice and expects identical samples.
 * A recipe is covered only once it has a row in the table, and the row's name must equal the
 * clip's name.
 */
#include "platform/audio/SynthRecipes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct Recipe {
    const char* name;
    AudioClip (*make)();
    bool loop;
    // Equal bounds pin an exact length, give or take the 1e-4 s the test allows.
    float minSeconds, maxSeconds;
};

// FightLoop's length is written as a formula because it is not a round number: 1920 / 560, about
// 3.43 s.
const Recipe kRecipes[] = {
    {"Coin", Synth::Recipes::Coin, false, 0.3f, 0.8f},
    {"Pickup", Synth::Recipes::Pickup, false, 0.4f, 1.0f},
    {"Hit", Synth::Recipes::Hit, false, 0.1f, 0.5f},
    {"Explosion", Synth::Recipes::Explosion, false, 1.0f, 2.0f},
    {"Click", Synth::Recipes::Click, false, 0.01f, 0.08f},
    {"Whoosh", Synth::Recipes::Whoosh, false, 0.3f, 0.7f},
    {"GateChime", Synth::Recipes::GateChime, false, 1.0f, 2.0f},
    {"EngineStart", Synth::Recipes::EngineStart, false, 2.0f, 2.0f},
    {"EngineLoop", Synth::Recipes::EngineLoop, true, 1.0f, 1.0f},
    {"FightLoop", Synth::Recipes::FightLoop, true, 32 * 60.0f / (140 * 4), 32 * 60.0f / (140 * 4)},
    {"MusicLoop", Synth::Recipes::MusicLoop, true, 8.0f, 8.0f},
};

}  // namespace

TEST(SynthRecipes, EveryRecipeIsCleanAndTheLengthItSays) {
    for (const Recipe& r : kRecipes) {
        SCOPED_TRACE(r.name);
        const AudioClip clip = r.make();
        // Stops here on an empty clip, as the mean and the front and back samples below need at
        // least one.
        ASSERT_FALSE(clip.empty());
        EXPECT_EQ(clip.name(), r.name);
        EXPECT_EQ(clip.channels(), 1);
        EXPECT_GE(clip.length(), r.minSeconds - 1e-4f);
        EXPECT_LE(clip.length(), r.maxSeconds + 1e-4f);

        const auto s = clip.FloatData();
        float peak = 0, largestStep = 0;
        double sum = 0, steps = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            // std::max(peak, NaN) returns peak, so a NaN would not show in the peak; it is caught
            // here first.
            ASSERT_TRUE(std::isfinite(s[i])) << "sample " << i;
            peak = std::max(peak, std::fabs(s[i]));
            sum += s[i];
            if (i > 0) {
                const float step = std::fabs(s[i] - s[i - 1]);
                largestStep = std::max(largestStep, step);
                steps += step;
            }
        }
        EXPECT_GT(peak, 0.5f);   // loud enough to mix with the rest
        EXPECT_LE(peak, 0.9f);   // with headroom, never clipping
        EXPECT_LT(std::fabs(sum / double(s.size())), 0.01);  // no offset to thump on start and stop
        if (r.loop) {
            // The step from the last sample round to the first is an ordinary one.
            const double meanStep = steps / double(s.size() - 1);
            // The allowed jump scales with the sound: a mean step of 0.02 permits 0.08 at the
            // seam. The 0.01 floor keeps smooth loops, whose mean step is tiny, from failing over
            // an inaudible jump.
            EXPECT_LE(std::fabs(s.front() - s.back()), std::max(4 * meanStep, 0.01)) << "seam";
        } else {
            EXPECT_LT(std::fabs(s.front()), 0.01f) << "starts at silence";
            EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends at silence";
        }
    }
}

TEST(SynthRecipes, RecipesAreTheSameOnEveryRender) {
    for (const Recipe& r : kRecipes) {
        const AudioClip a = r.make(), b = r.make();
        // The four-iterator form also compares lengths, so a render that is merely cut short
        // counts as different.
        EXPECT_TRUE(std::equal(a.FloatData().begin(), a.FloatData().end(), b.FloatData().begin(),
                               b.FloatData().end()))
            << r.name;
    }
}

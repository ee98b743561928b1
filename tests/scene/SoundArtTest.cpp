// The game's sounds: every name renders a clean clip of that name once, loops are seamless and exactly
// their length, one-shots start and end at silence, renders are the same every time, the gameplay's sound
// names all exist, and unknown names are reported and give silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/GameTags.h"
#include "platform/Harness.h"
#include "scene/art/SoundArt.h"

namespace {

namespace art = scene::art;

struct Expected {
    const char* name;
    float minSeconds, maxSeconds;
};

const Expected kSounds[] = {
    {"Motor", 1.0f, 1.0f},
    {"EngineStart", 2.0f, 2.0f},
    {"button", 0.02f, 0.3f},
    {"coin", 0.3f, 0.8f},
    {"DieGang", 0.3f, 1.5f},
    {"PowerUp", 0.4f, 1.2f},
    {"GateOpen", 1.0f, 2.0f},
    {"FloorCrack", 1.0f, 2.0f},
    {"Fight", 32 * 60.0f / (140 * 4), 32 * 60.0f / (140 * 4)},
    {art::kMusicSound, 128 * 60.0f / (132 * 4), 128 * 60.0f / (132 * 4)},
};

const art::SoundRecipe* Recipe(const std::string& name) {
    for (const art::SoundRecipe& r : art::SoundRecipes())
        if (name == r.name) return &r;
    return nullptr;
}

TEST(SoundArt, EverySoundIsCleanAndTheLengthItShouldBe) {
    testing_support::TestWorld world;
    ASSERT_EQ(art::SoundRecipes().size(), std::size(kSounds));
    ASSERT_EQ(art::SoundNames().size(), std::size(kSounds));
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const art::SoundRecipe* recipe = Recipe(e.name);
        ASSERT_NE(recipe, nullptr);
        const engine::AudioClip clip = art::MakeSound(e.name);
        ASSERT_FALSE(clip.empty());
        EXPECT_EQ(clip.name(), e.name);
        EXPECT_EQ(clip.channels(), 1);
        EXPECT_GE(clip.length(), e.minSeconds - 1e-3f);
        EXPECT_LE(clip.length(), e.maxSeconds + 1e-3f);

        const auto s = clip.FloatData();
        float peak = 0;
        double sum = 0, steps = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            ASSERT_TRUE(std::isfinite(s[i])) << "sample " << i;
            peak = std::max(peak, std::fabs(s[i]));
            sum += s[i];
            if (i > 0) steps += std::fabs(s[i] - s[i - 1]);
        }
        EXPECT_GT(peak, 0.5f);  // loud enough to mix with the rest
        EXPECT_LE(peak, 0.9f);  // with headroom, never clipping
        EXPECT_LT(std::fabs(sum / double(s.size())), 0.01);  // no offset to thump on start and stop
        if (recipe->loop) {
            // The step from the last sample round to the first is an ordinary one.
            const double meanStep = steps / double(s.size() - 1);
            EXPECT_LE(std::fabs(s.front() - s.back()), std::max(4 * meanStep, 0.01)) << "seam";
        } else {
            EXPECT_LT(std::fabs(s.front()), 0.01f) << "starts at silence";
            EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends at silence";
        }
    }
}

TEST(SoundArt, ASoundIsRenderedOnceAndEveryRenderIsTheSame) {
    testing_support::TestWorld world;
    for (const art::SoundRecipe& r : art::SoundRecipes()) {
        SCOPED_TRACE(r.name);
        const engine::AudioClip shared = art::MakeSound(r.name);
        EXPECT_EQ(art::MakeSound(r.name).id(), shared.id()) << "rendered once, then shared";
        const engine::AudioClip again = r.render();
        EXPECT_TRUE(std::equal(shared.FloatData().begin(), shared.FloatData().end(), again.FloatData().begin(),
                               again.FloatData().end()));
    }
}

TEST(SoundArt, EverySoundTheGameplayNamesExists) {
    for (const std::string* name : {&GameTags::PowerUpSFX, &GameTags::GateOpenSFX, &GameTags::FloorCrackSFX,
                                    &GameTags::DieGangSFX, &GameTags::EngineStartSFX, &GameTags::MotorSFX,
                                    &GameTags::FightSFX})
        EXPECT_NE(Recipe(*name), nullptr) << *name;
}

TEST(SoundArt, UnknownNameGivesSilenceAndAWarning) {
    testing_support::TestWorld world;
    EXPECT_TRUE(art::MakeSound("Horn").empty());
    EXPECT_TRUE(world.log.ContainsSubstring("Horn"));
}

}  // namespace

// The sounds rendered in short steps (the music a track at a time) are the sounds rendered in one go, and
// once the steps have run every sound is at hand. (Each test runs in a program of its own, so the steps
// here start from nothing rendered.)
TEST(SoundArt, TheSoundsRenderedInStepsAreTheSoundsRenderedAtOnce) {
    testing_support::TestWorld world;
    const auto steps = art::SoundSteps();
    EXPECT_GT(steps.size(), art::SoundRecipes().size());  // the music comes in more than one piece
    for (const auto& step : steps) step();
    EXPECT_TRUE(art::SoundSteps().empty());
    for (const art::SoundRecipe& recipe : art::SoundRecipes()) {
        SCOPED_TRACE(recipe.name);
        const engine::AudioClip stepped = art::MakeSound(recipe.name);
        const engine::AudioClip once = recipe.render();
        ASSERT_EQ(stepped.FloatData().size(), once.FloatData().size());
        EXPECT_TRUE(std::equal(stepped.FloatData().begin(), stepped.FloatData().end(), once.FloatData().begin()));
        EXPECT_EQ(stepped.name(), once.name());
    }
}

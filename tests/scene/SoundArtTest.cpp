// The game's sounds: every name renders a clip of that name once, loops are loops, unknown names are
// reported and give silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Harness.h"
#include "scene/art/SoundArt.h"

namespace {

namespace art = scene::art;

TEST(SoundArt, EveryNamedSoundRendersOnceUnderItsName) {
    testing_support::TestWorld world;
    for (const char* name : {"Motor", "EngineStart", "button", "coin", "DieGang", "PowerUp", "GateOpen", "FloorCrack", "Fight",
                             art::kMusicSound}) {
        SCOPED_TRACE(name);
        engine::AudioClip clip = art::MakeSound(name);
        ASSERT_FALSE(clip.empty());
        EXPECT_EQ(clip.name(), name);
        EXPECT_EQ(art::MakeSound(name).id(), clip.id()) << "rendered once, then shared";
        float peak = 0;
        for (float s : clip.FloatData()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f) << "no clipping";
    }
    EXPECT_EQ(art::SoundNames().size(), 10u);
    // One-shots are short; the loops are long enough to loop without a noticeable repeat.
    EXPECT_LT(art::MakeSound("button").length(), 0.3f);
    EXPECT_LT(art::MakeSound("DieGang").length(), 1.5f);
    EXPECT_GT(art::MakeSound(art::kMusicSound).length(), 10.0f);
    EXPECT_NEAR(art::MakeSound("Motor").length(), 1.0f, 0.01f);
}

TEST(SoundArt, UnknownNameGivesSilenceAndAWarning) {
    testing_support::TestWorld world;
    EXPECT_TRUE(art::MakeSound("Horn").empty());
    EXPECT_TRUE(world.log.ContainsSubstring("Horn"));
}

}  // namespace

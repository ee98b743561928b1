// The HUD's progress bar: the share of the way from the layout's start to the end line, kept within 0..1;
// empty in the base, filling as the gang rides.
#include <gtest/gtest.h>

#include "../scene/SceneFixture.h"
#include "platform/ui/Image.h"
#include "ui/TrackProgress.h"

TEST(TrackProgress, TheShareOfTheWayIsKeptWithinTheBar) {
    struct Case {
        float z, from, to, want;
    };
    for (const Case& c : {Case{40, 40, 440, 0}, Case{240, 40, 440, 0.5f}, Case{440, 40, 440, 1}, Case{0, 40, 440, 0},
                          Case{900, 40, 440, 1}, Case{10, 40, 40, 0}, Case{std::nanf(""), 0, 100, 0}}) {
        SCOPED_TRACE(c.z);
        EXPECT_FLOAT_EQ(TrackProgress::Progress(c.z, c.from, c.to), c.want);
    }
}

struct TrackProgressInTheScene : testing_support::SceneFixture {};

TEST_F(TrackProgressInTheScene, TheBarIsEmptyInTheBaseAndFillsOnTheRide) {
    Load(1);
    engine::Image* bar = nullptr;
    ASSERT_TRUE(PlayUntil([&] { return (bar = Ui().progressSlider.get()) != nullptr; }, 1));
    StartRide();
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    const float z = Gang().transform().position().z;
    ASSERT_TRUE(PlayUntil([&] { return Gang().transform().position().z > z + 100; }, 20));
    EXPECT_GT(bar->fillAmount, 0.1f);
    EXPECT_LT(bar->fillAmount, 0.9f);
}

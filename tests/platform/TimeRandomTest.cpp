// Frame time, fixed steps, and the shared random generator's ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Harness.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
class FixedCounter : public Component {
public:
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++steps;
        seenDelta = Time::deltaTime();
    }
};
}  // namespace

TEST(TimeTest, FrameDeltaIsClampedAndScaled) {
    TestWorld world;
    world.Step(1, 0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    world.Step(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Time::deltaTime(), 0);
    world.Step(1, -1);
    EXPECT_EQ(Time::deltaTime(), 0);
    Time::SetTimeScale(0.5f);
    world.Step(1, 0.04f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.04f);
    EXPECT_NEAR(Time::time(), 0.12f, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.14f, 1e-6);
    EXPECT_EQ(Time::frameCount(), 4);
    Time::SetTimeScale(1);
}

TEST(TimeTest, FixedStepsFollowGameTimeAtFiftyAStep) {
    TestWorld world;
    auto& counter = world.Create("c").AddComponent<FixedCounter>();
    world.StepSeconds(1.0f);
    EXPECT_EQ(counter.steps, 50);
    EXPECT_FLOAT_EQ(counter.seenDelta, 0.02f);  // deltaTime inside a fixed step is the step
    Time::SetTimeScale(0);
    world.StepSeconds(1.0f);
    EXPECT_EQ(counter.steps, 50);
    Time::SetTimeScale(1);
    world.Step(1, 0.1f);  // a long frame catches up, five steps of 0.02
    EXPECT_EQ(counter.steps, 55);
}

TEST(RandomTest, RangesIncludeTheirEndsAsDocumented) {
    TestWorld world;
    Random::Script({0.0f, 1.0f, 0.5f});
    EXPECT_EQ(Random::Value(), 0.0f);
    EXPECT_EQ(Random::Value(), 1.0f);
    EXPECT_EQ(Random::Value(), 0.5f);
    EXPECT_EQ(Random::ScriptRemaining(), 0u);

    // Float ranges reach both ends; int ranges reach the lower end and never the upper one.
    Random::Script({0.0f, 1.0f, 0.0f, 1.0f, 0.999f, 0.5f});
    EXPECT_EQ(Random::Range(3.0f, 7.0f), 3.0f);
    EXPECT_EQ(Random::Range(3.0f, 7.0f), 7.0f);
    EXPECT_EQ(Random::Range(3, 7), 3);
    EXPECT_EQ(Random::Range(3, 7), 6);
    EXPECT_EQ(Random::Range(3, 7), 6);
    EXPECT_EQ(Random::Range(0, 2), 1);
    EXPECT_EQ(Random::Range(5, 5), 5);

    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        sawLow |= v == 0;
        sawHigh |= v == 3;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::Seed(42);
    float a = Random::Value();
    int b = Random::Range(0, 1000);
    Random::Seed(42);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
    Random::Seed(43);
    EXPECT_NE(Random::Value(), a);
}

// However many draws the looks make in between, the game's stream gives the same numbers; the looks'
// stream repeats from the same seed too, and is not the game's.
TEST(RandomTest, TheLooksDrawsNeverMoveTheGamesAndRepeatFromTheSeed) {
    std::vector<float> game, looks;
    for (int looksDraws : {0, 1, 7}) {
        Random::Seed(42);
        std::vector<float> gameNow, looksNow;
        for (int i = 0; i < 5; ++i) {
            for (int k = 0; k < looksDraws; ++k) looksNow.push_back(Random::Looks().Value());
            gameNow.push_back(Random::Value());
        }
        if (looksDraws == 0) game = gameNow;
        EXPECT_EQ(gameNow, game) << looksDraws << " looks draws between the game's";
        if (looksDraws == 1) looks = looksNow;
    }
    Random::Seed(42);
    std::vector<float> looksAgain;
    for (int i = 0; i < 5; ++i) looksAgain.push_back(Random::Looks().Value());
    EXPECT_EQ(looksAgain, looks);
    EXPECT_NE(looksAgain, game);
}

// Tweens: values, eases, loops, delays, time modes, callbacks, and their end with a target.
#include <gtest/gtest.h>

#include "Harness.h"
#include "platform/Tween.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// The members are built in declaration order, so world must stay above t, whose initializer calls
// world.Create. Each test gets a fresh fixture, hence its own world and target. t is a plain
// reference: a test that destroys the target must not read it after the step that frees it.
struct TweenTest : ::testing::Test {
    TestWorld world;
    Transform& t = world.Create("target").transform();
};

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The loop walks the enum by number, so it relies on Linear being first, InOutBounce last and
    // no gaps between them. An ease placed after InOutBounce would not be checked.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(Evaluate(Ease(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(Evaluate(Ease(e), 1), 1) << e;
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    // Out-quad is 1 - (1 - 0.5)² = 0.75, in-cubic 0.5³ = 0.125.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);      // pulls back first
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1);     // overshoots
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1 / 2.75f), 1, 1e-5);  // first bounce touches the end
}

TEST_F(TweenTest, MoveReachesItsEndExactlyWithTheDefaultEaseAndCallsBackOnce) {
    int completions = 0;
    Tweens::Move(t, Vec3(10, 0, 0), 1.0f).OnComplete([&] { ++completions; });
    world.StepSeconds(0.5f);
    EXPECT_NEAR(t.position().x, 7.5f, 0.01f);  // out-quad at half time
    // This brings the total to 1.1 s, past the end. The exact comparison then demands the end
    // value itself, not a rounded blend close to it.
    world.StepSeconds(0.6f);
    EXPECT_EQ(t.position(), Vec3(10, 0, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tween tw = Tweens::MoveX(t, 4, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    world.StepSeconds(0.25f);
    t.SetPosition(Vec3(2, 0, 0));  // moved during the delay: the tween starts from here
    world.StepSeconds(0.25f);
    EXPECT_TRUE(tw.IsActive());
    // The delay used up the first 0.5 s, so this is half of the one-second move from 2 to 4: x =
    // 3. A start read at creation, when x was 0, would give 2 instead.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(t.position().x, 3, 0.02f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    float restart = 0, yoyo = 0;
    Tweens::Value(0, 1, 1, [&](float v) { restart = v; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    Tweens::Value(0, 1, 1, [&](float v) { yoyo = v; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // Half way through the second loop both kinds read 0.5, one rising and the other falling. Only
    // the next check, at 1.75 s, tells them apart: 0.75 against 1 - 0.75 = 0.25.
    world.StepSeconds(1.5f);
    EXPECT_NEAR(restart, 0.5f, 0.02f);
    EXPECT_NEAR(yoyo, 0.5f, 0.02f);
    world.StepSeconds(0.25f);
    EXPECT_NEAR(restart, 0.75f, 0.02f);
    EXPECT_NEAR(yoyo, 0.25f, 0.02f);
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(restart, 1);
    EXPECT_FLOAT_EQ(yoyo, 0);  // two legs of a yoyo end where it began
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    int done = 0;
    Tween forever = Tweens::Value(0, 1, 0.1f, [](float) {}).SetLoops(-1).OnComplete([&] { ++done; });
    // Five seconds are 50 loops of 0.1 s. With -1 loops none of them counts as completion, so only
    // Kill ends the tween.
    world.StepSeconds(5);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_EQ(done, 0);
    forever.Kill();
    EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    float game = 0, real = 0;
    Tweens::Value(0, 1, 0.5f, [&](float v) { game = v; });
    Tweens::Value(0, 1, 0.5f, [&](float v) { real = v; }).SetRealTime();
    Time::SetTimeScale(0);
    world.StepSeconds(1);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    // The scale is set through a static call, not on this test's world, so it is put back to 1
    // before leaving.
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, KilledByTargetOrSilentlyWhenTheTargetIsDestroyed) {
    int completions = 0;
    Tweens::Move(t, Vec3(1), 1).OnComplete([&] { ++completions; });
    Tweens::Scale(t, 2, 1).OnComplete([&] { ++completions; });
    // Kill returns how many tweens it ended, here the move and the scale. Without the second
    // argument it neither jumps to the end nor calls back, so the position stays at 0.
    EXPECT_EQ(Tweens::Kill(t), 2);
    world.StepSeconds(1.1f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(t.position(), Vec3(0));

    Tweens::Move(t, Vec3(5), 1).OnComplete([&] { ++completions; });
    Tweens::Kill(t, true);  // complete: jump to the end and call back
    EXPECT_EQ(t.position(), Vec3(5));
    EXPECT_EQ(completions, 1);

    Tween tw = Tweens::Move(t, Vec3(9), 1).OnComplete([&] { ++completions; });
    world.Step();
    Destroy(t.sceneObject());
    // Destruction takes effect at the end of the frame, so the handle is checked only after this
    // step. completions stays at the 1 left by the completed kill above.
    world.Step();
    EXPECT_FALSE(tw.IsActive());
    world.StepSeconds(1.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, PunchScaleReturnsExactlyToItsStart) {
    t.SetLocalScale(Vec3(3, 3, 3));
    Tweens::PunchScale(t, Vec3(0.5f), 0.3f, 3, 1);
    float largest = 0;
    // Twenty steps of 1/60 s make about 0.33 s, just longer than the 0.3 s punch. The largest
    // scale seen proves that it moved at all; the exact comparison proves that no remainder is
    // left in the scale.
    for (int i = 0; i < 20; ++i) {
        world.Step();
        largest = std::max(largest, t.localScale().x);
    }
    EXPECT_GT(largest, 3.2f);
    EXPECT_EQ(t.localScale(), Vec3(3, 3, 3));
}

TEST_F(TweenTest, JumpHopsAndLands) {
    Tweens::Jump(t, Vec3(4, 0, 0), 2, 1, 1).SetEase(Ease::Linear);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(t.position().y, 2, 0.05f);
    world.StepSeconds(0.6f);
    EXPECT_EQ(t.position(), Vec3(4, 0, 0));
}

TEST_F(TweenTest, PathTweensPassThroughTheirPoints) {
    std::vector<Vec3> points{{2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        t.SetPosition(Vec3(0));
        // SamplePath needs the starting point in its list, while Tweens::Path takes only the
        // points ahead and starts from the current position. That is also why the position is
        // reset for each path type.
        std::vector<Vec3> all{Vec3(0)};
        all.insert(all.end(), points.begin(), points.end());
        auto poly = SamplePath(all, type, 10);
        for (const Vec3& p : points) {
            float best = 1e9f;
            for (const Vec3& q : poly) best = std::min(best, glm::distance(p, q));
            EXPECT_LT(best, 1e-5f);
        }
        float closest = 1e9f;
        Tweens::Path(t, points, 1, type).SetEase(Ease::Linear);
        for (int i = 0; i < 70; ++i) {
            world.Step();
            closest = std::min(closest, glm::distance(t.position(), points[1]));
        }
        // The straight path is 6 units long and takes 60 steps, so a step covers about 0.1 and
        // some frame comes within about 0.05 of the middle point.
        EXPECT_LT(closest, 0.1f);
        ExpectNear(t.position(), points.back());
    }
}

TEST_F(TweenTest, ShortestPathRotationNeverTurnsMoreThan180Degrees) {
    t.SetRotation(Euler(0, 10, 0));
    Tweens::Rotate(t, Vec3(0, 350, 0), 1).SetEase(Ease::Linear);
    float maxTurn = 0;
    for (int i = 0; i < 70; ++i) {
        world.Step();
        // The turn is measured from the starting rotation, at every step. Going the long way round
        // would pass through 180° on its way to 350, which the end value alone could not reveal.
        maxTurn = std::max(maxTurn, Angle(Euler(0, 10, 0), t.rotation()));
    }
    EXPECT_LE(maxTurn, 20.01f);  // the short way round is 20°, not 340°
    EXPECT_NEAR(t.eulerAngles().y, 350, 1e-2);
}

TEST_F(TweenTest, GenericTweensOfColoursAndVectors) {
    Color c{0, 0, 0, 1};
    Vec2 v{0, 0};
    // With nullptr no object's life bounds these tweens, and their lambdas hold references to
    // locals. They must therefore finish inside the test, which the 0.6 s run ensures.
    Tweens::To(nullptr, [&] { return c; }, [&](Color x) { c = x; }, Color(1, 0.5f, 0, 0), 0.5f);
    Tweens::To(nullptr, [&] { return v; }, [&](Vec2 x) { v = x; }, Vec2(3, -3), 0.5f).SetEase(Ease::InOutCubic);
    world.StepSeconds(0.6f);
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
    EXPECT_EQ(v, Vec2(3, -3));
}

TEST_F(TweenTest, AFloatFieldTweensFromItsValueAndStopsWithItsOwner) {
    float speed = 2, other = 0;
    // The field is taken by reference and its present value is the start: half way from 2 to 10 is
    // 6. &t names the owner whose destruction must stop the writes.
    Tweens::To(&t, speed, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::To(nullptr, other, 1, 0.5f);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(speed, 6, 0.2f);
    EXPECT_FLOAT_EQ(other, 1);

    Destroy(t.sceneObject());
    world.Step();
    // Read after the step that carries out the destruction, since the tween may still write during
    // that frame.
    const float left = speed;
    world.StepSeconds(1.0f);
    EXPECT_EQ(speed, left);  // the owner is gone: its field is never written again
}

TEST_F(TweenTest, AnAxisMoveLeavesTheOtherAxesToWhoeverMovesThem) {
    Tweens::MoveX(t, 4, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveY(t, 2, 1.0f).SetEase(Ease::Linear);
    world.StepSeconds(0.5f);
    // Both tweens are half done here. One that wrote back a whole position remembered from its
    // start would return z to 0. The target has no parent, so local y and world y are the same.
    t.SetPosition(Vec3(t.position().x, t.position().y, 7));  // z moved by someone else meanwhile
    world.StepSeconds(0.6f);
    ExpectNear(t.position(), Vec3(4, 2, 7));
}

TEST_F(TweenTest, IncrementalLoopsOfAMoveGoOnFromWhereTheLastLoopEnded) {
    // Each loop adds the first one's offset: the ends are (1, 0, 2), (2, 0, 4) and (3, 0, 6). At
    // 1.5 s the second loop is half done, at (1.5, 0, 3).
    Tweens::LocalMove(t, Vec3(1, 0, 2), 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    world.StepSeconds(1.5f);
    ExpectNear(t.localPosition(), Vec3(1.5f, 0, 3), 0.05f);
    world.StepSeconds(2.0f);
    ExpectNear(t.localPosition(), Vec3(3, 0, 6));
}

TEST_F(TweenTest, AFinishedTweensHandleNeverReachesTheTweenMadeAfterIt) {
    Tween first = Tweens::Scale(t, 2, 0.25f);
    world.StepSeconds(0.5f);
    EXPECT_FALSE(first.IsActive());
    Tween second = Tweens::Move(t, Vec3(0, 0, 5), 1.0f).SetEase(Ease::Linear);
    // Both calls go through the stale handle and must do nothing. If they reached the second
    // tween, it would be delayed or killed and z would stay at 0 instead of reaching 2.5.
    first.SetDelay(10);
    first.Kill();
    EXPECT_TRUE(second.IsActive());
    world.StepSeconds(0.5f);
    EXPECT_NEAR(t.position().z, 2.5f, 0.1f);
    ExpectNear(t.localScale(), Vec3(2, 2, 2));
}

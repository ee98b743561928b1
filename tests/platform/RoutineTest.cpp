// Timed routines: waits, nesting, stopping, and dying with their owner. Delayed calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Exercises coroutine routines and delayed calls by running them on a component in a small world
// and reading back the order in which they ran. The component's coroutines append lines to one
// shared trace as they pass their waits. A test starts them with StartRoutine, moves frames on
// with world.Step or StepSeconds, and compares the trace or the handle. Code before the first wait
// runs inside StartRoutine itself, so lines can appear before any step. GoogleTest builds a new
// fixture for each test, so the trace starts empty.
class Runner : public Component {
public:
    std::vector<std::string> trace;

    Routine Seconds(float s) {
        trace.push_back("begin");
        co_await WaitSeconds(s);
        trace.push_back("after " + std::to_string(Time::frameCount()));
    }
    Routine RealSeconds(float s) {
        co_await WaitRealSeconds(s);
        trace.push_back("real");
    }
    Routine Child() {
        trace.push_back("child begin");
        co_await NextFrame();
        trace.push_back("child end");
    }
    Routine Parent() {
        trace.push_back("parent begin");
        co_await Child();
        trace.push_back("parent after child");
        co_await Child();
        trace.push_back("parent end");
    }
    Routine Instant() {
        // The co_return is what makes this function a coroutine, as it has no co_await; it
        // finishes without ever suspending.
        trace.push_back("instant");
        co_return;
    }
    Routine ParentOfInstant() {
        co_await Instant();
        trace.push_back("after instant");
        co_await Instant();
        co_await NextFrame();
        trace.push_back("next frame");
    }
    Routine Forever() {
        // One tick is written per resumed frame, so the trace size counts the frames this routine
        // lived through after its first wait.
        for (;;) {
            co_await NextFrame();
            trace.push_back("tick");
        }
    }
    // The flag is read through a pointer on later frames, so the caller's bool must outlive the
    // wait.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        trace.push_back("until");
    }
    Routine EndOfFrameAndFixed() {
        co_await WaitEndOfFrame();
        trace.push_back("end of frame " + std::to_string(Time::frameCount()));
        co_await WaitFixedStep();
        trace.push_back(std::string("fixed ") + (Time::inFixedStep() ? "inside" : "outside"));
    }
    // Keeps `size` values on its own frame across a wait and writes down whether they survived.
    template <int size>
    Routine Holds(int seed) {
        // The array is used on both sides of the co_await, so it has to live in the coroutine
        // frame, and size therefore sets how large that frame is.
        int values[size];
        for (int i = 0; i < size; ++i) values[i] = seed + i;
        co_await NextFrame();
        bool intact = true;
        for (int i = 0; i < size; ++i) intact = intact && values[i] == seed + i;
        trace.push_back(std::to_string(size) + (intact ? " intact" : " overwritten"));
    }
    Routine StopsItself() {
        trace.push_back("a");
        // Stopping from inside does not cut the body off here: it runs on to the next co_await and
        // is not resumed from there.
        StopAllRoutines();
        co_await NextFrame();
        trace.push_back("never");
    }
};

struct RoutineTest : ::testing::Test {
    TestWorld world;
    // Initialised from world, so it must stay declared after it. The reference dangles once a test
    // destroys the object.
    Runner& runner = world.Create("runner").AddComponent<Runner>();
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesWhenTheTimeIsUp) {
    runner.StartRoutine(runner.Seconds(1.0f));
    EXPECT_EQ(runner.trace, std::vector<std::string>{"begin"});
    world.Step(59);
    EXPECT_EQ(runner.trace.size(), 1u);
    world.Step(1);  // 60 frames of 1/60 s make one second exactly
    EXPECT_EQ(runner.trace, (std::vector<std::string>{"begin", "after 60"}));
}

TEST_F(RoutineTest, GameTimeWaitsStallAtTimeScaleZeroRealTimeWaitsDoNot) {
    Time::SetTimeScale(0);
    runner.StartRoutine(runner.Seconds(0.5f));
    runner.StartRoutine(runner.RealSeconds(0.5f));
    world.StepSeconds(1.0f);
    EXPECT_EQ(runner.trace, (std::vector<std::string>{"begin", "real"}));
    // With the scale back at 1 the stalled wait counts again, and 0.55 s leaves some slack over
    // its 0.5 s.
    Time::SetTimeScale(1);
    world.StepSeconds(0.55f);
    EXPECT_EQ(runner.trace.size(), 3u);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToCompletionInline) {
    runner.StartRoutine(runner.Parent());
    EXPECT_EQ(runner.trace, (std::vector<std::string>{"parent begin", "child begin"}));
    world.Step();
    // One step carries three lines: the child ends, the parent goes on in the same frame, and the
    // second child runs up to its own wait.
    EXPECT_EQ(runner.trace, (std::vector<std::string>{"parent begin", "child begin", "child end",
                                                      "parent after child", "child begin"}));
    world.Step();
    EXPECT_EQ(runner.trace.back(), "parent end");
}

TEST_F(RoutineTest, AnAwaitedRoutineThatNeverWaitsLetsTheAwaitingOneGoStraightOn) {
    runner.StartRoutine(runner.ParentOfInstant());
    EXPECT_EQ(runner.trace, (std::vector<std::string>{"instant", "after instant", "instant"}));
    world.Step();
    EXPECT_EQ(runner.trace.back(), "next frame");
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    RoutineHandle h = runner.StartRoutine(runner.Forever());
    EXPECT_TRUE(h);
    world.Step(2);
    runner.StopRoutine(h);
    EXPECT_FALSE(h);
    world.Step(2);
    EXPECT_EQ(runner.trace.size(), 2u);

    RoutineHandle a = runner.StartRoutine(runner.Forever());
    RoutineHandle b = runner.StartRoutine(runner.Forever());
    runner.StopAllRoutines();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    runner.StartRoutine(runner.StopsItself());
    world.Step(2);
    // Had either endless routine survived StopAllRoutines, a tick would now be last instead.
    EXPECT_EQ(runner.trace.back(), "a");
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsDeactivatedAndDoNotResume) {
    RoutineHandle h = runner.StartRoutine(runner.Forever());
    world.Step();
    runner.sceneObject().SetActive(false);
    // The handle turns false at once on deactivation, with no step in between.
    EXPECT_FALSE(h);
    runner.sceneObject().SetActive(true);
    world.Step(3);
    // The one tick dates from before the deactivation; three steps after reactivating add none.
    EXPECT_EQ(runner.trace.size(), 1u);
    // A routine cannot start on an inactive object.
    runner.sceneObject().SetActive(false);
    EXPECT_FALSE(runner.StartRoutine(runner.Forever()));
    EXPECT_TRUE(world.log.ContainsSubstring("inactive"));
}

TEST_F(RoutineTest, SwitchingOnlyTheComponentOffKeepsItsRoutinesRunning) {
    RoutineHandle h = runner.StartRoutine(runner.Forever());
    runner.SetEnabled(false);
    world.Step(2);
    EXPECT_TRUE(h);
    EXPECT_EQ(runner.trace.size(), 2u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirDestroyedOwner) {
    RoutineHandle h = runner.StartRoutine(runner.Forever());
    Destroy(runner.sceneObject());
    world.Step();
    EXPECT_FALSE(h);
    // From here on the test must not touch runner, whose object is gone.
    world.Step(3);  // nothing resumes into freed memory (the sanitizer build checks this)
}

TEST_F(RoutineTest, WaitUntilEndOfFrameAndFixedStep) {
    bool flag = false;
    runner.StartRoutine(runner.Until(&flag));
    world.Step(3);
    EXPECT_TRUE(runner.trace.empty());
    flag = true;
    world.Step();
    EXPECT_EQ(runner.trace, std::vector<std::string>{"until"});

    runner.trace.clear();
    world.Step();
    runner.StartRoutine(runner.EndOfFrameAndFixed());
    EXPECT_TRUE(runner.trace.empty());
    world.Step();
    ASSERT_GE(runner.trace.size(), 1u);
    EXPECT_EQ(runner.trace[0], "end of frame " + std::to_string(Time::frameCount()));
    // Two frames of 1/60 s make about 0.033 s, longer than one fixed step of 0.02 s, so at least
    // one fixed step falls within them.
    world.Step(2);
    EXPECT_EQ(runner.trace.back(), "fixed inside");
}

TEST_F(RoutineTest, DelayedAndRepeatingCalls) {
    int once = 0, repeats = 0;
    runner.Invoke([&] { ++once; }, 0.5f);
    runner.InvokeRepeating([&] { ++repeats; }, 0.25f, 0.25f);
    EXPECT_TRUE(runner.IsInvoking());
    world.StepSeconds(1.0f);
    EXPECT_EQ(once, 1);
    // Calls fall at 0.25, 0.5, 0.75 and 1.0 s, the last one on the closing frame.
    EXPECT_EQ(repeats, 4);
    runner.CancelInvoke();
    EXPECT_FALSE(runner.IsInvoking());
    world.StepSeconds(1.0f);
    EXPECT_EQ(repeats, 4);
}

TEST_F(RoutineTest, ReusedFramesOfEverySizeKeepEachRoutinesOwnLocals) {
    // Small, middling and too large for the frame classes, started again as earlier ones end, and some
    // stopped before they end: each one sees only its own values.
    for (int round = 0; round < 3; ++round) {
        // The seeds differ by size from the second round on (10, 20, 30, 40), so values left over
        // from another routine would show up as a mismatch.
        runner.StartRoutine(runner.Holds<2>(round * 10));
        RoutineHandle stopped = runner.StartRoutine(runner.Holds<100>(round * 20));
        runner.StartRoutine(runner.Holds<100>(round * 30));
        runner.StartRoutine(runner.Holds<1000>(round * 40));
        runner.StopRoutine(stopped);
        world.Step();
    }
    // Three of the four routines finish in each of three rounds; the stopped one writes nothing,
    // hence nine lines and not twelve.
    EXPECT_EQ(runner.trace.size(), 9u);
    for (const std::string& line : runner.trace) EXPECT_NE(line.find("intact"), std::string::npos) << line;
}

// A scene built in steps: loaded at once its steps run back to back inside one build; spread over calls
// (a program's start-up frames), each call runs one step, nothing awakes until the call after the last,
// and what the scene's components see is the same as in a load at once. A frame or another load during a
// spread load finishes it first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/SceneLoaded.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
std::vector<std::string> trace;

struct Probe : Component {
    void Awake() override { trace.push_back("awake " + sceneObject().name()); }
    void OnEnable() override { trace.push_back("enable " + sceneObject().name()); }
    void Start() override { trace.push_back("start " + sceneObject().name()); }
};

struct Listener : EventListener<SceneLoaded> {
    Listener() { EventBus<SceneLoaded>::Register(this); }
    ~Listener() override { EventBus<SceneLoaded>::Unregister(this); }
    void OnEvent(const SceneLoaded& loaded) override { trace.push_back("loaded " + std::to_string(loaded.buildIndex)); }
};

// Two steps; the second finds the first's object, as a later builder wires to an earlier one's.
void RegisterTwoSteps(Engine& engine) {
    engine.RegisterSteppedScene(2, "stepped", [] {
        return Engine::SceneSteps{
            [] {
                trace.push_back("step 1");
                CreateObject("a").AddComponent<Probe>();
            },
            [] {
                trace.push_back("step 2");
                SceneObject* a = FindObject("a");
                CreateObject(a ? "b" : "b without a").AddComponent<Probe>();
            },
        };
    });
}

const std::vector<std::string> kLoad = {"step 1", "step 2", "awake a", "awake b", "enable a", "enable b", "loaded 2"};
}  // namespace

TEST(SteppedSceneLoadTest, SpreadOverCallsItRunsAStepACallAndEndsLikeALoadAtOnce) {
    TestWorld world;
    Listener listener;
    RegisterTwoSteps(world.engine());
    world.engine().RegisterScene(0, "old", [] { CreateObject("old"); });

    trace.clear();
    world.engine().LoadSceneNow(2);
    const std::vector<std::string> atOnce = trace;
    EXPECT_EQ(atOnce, kLoad);

    world.engine().LoadSceneNow(0);
    trace.clear();
    ASSERT_TRUE(world.engine().BeginSceneLoad(2));
    EXPECT_EQ(FindObject("old"), nullptr);  // the old scene went at the start
    EXPECT_TRUE(trace.empty());
    std::vector<std::vector<std::string>> perCall;
    bool done = false;
    while (!done) {
        trace.clear();
        done = world.engine().ContinueSceneLoad();
        perCall.push_back(trace);
    }
    const std::vector<std::vector<std::string>> expected = {
        {"step 1"}, {"step 2"}, {"awake a", "awake b", "enable a", "enable b", "loaded 2"}};
    EXPECT_EQ(perCall, expected);
    EXPECT_FALSE(world.engine().sceneLoadUnderWay());
    EXPECT_EQ(world.engine().activeSceneIndex(), 2);
    EXPECT_TRUE(world.engine().ContinueSceneLoad());  // nothing under way: done at once

    trace.clear();
    world.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"start a", "start b"}));
}

// A frame, a load at once or another spread load asked for halfway finishes the load under way first.
TEST(SteppedSceneLoadTest, AFrameOrAnotherLoadDuringASpreadLoadFinishesItFirst) {
    for (const char* interruption : {"frame", "load at once", "spread load"}) {
        SCOPED_TRACE(interruption);
        TestWorld world;
        Listener listener;
        RegisterTwoSteps(world.engine());
        world.engine().RegisterScene(0, "other", [] { trace.push_back("other"); });
        trace.clear();
        ASSERT_TRUE(world.engine().BeginSceneLoad(2));
        ASSERT_FALSE(world.engine().ContinueSceneLoad());
        const std::string what = interruption;
        std::vector<std::string> expected = kLoad;
        if (what == "frame") {
            world.Step();
            expected.insert(expected.end(), {"start a", "start b"});
        } else {
            if (what == "load at once") {
                world.engine().LoadSceneNow(0);
            } else {
                ASSERT_TRUE(world.engine().BeginSceneLoad(0));
                EXPECT_FALSE(world.engine().ContinueSceneLoad());
            }
            EXPECT_TRUE(world.engine().ContinueSceneLoad());
            expected.insert(expected.end(), {"other", "loaded 0"});
        }
        EXPECT_EQ(trace, expected);
    }
}

TEST(SteppedSceneLoadTest, AnUnknownSceneIsRefusedAndTheSceneStays) {
    TestWorld world;
    world.engine().RegisterScene(0, "kept", [] { CreateObject("kept"); });
    world.engine().LoadSceneNow(0);
    LogCapture log;
    EXPECT_FALSE(world.engine().BeginSceneLoad(7));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(FindObject("kept"), nullptr);
    EXPECT_FALSE(world.engine().sceneLoadUnderWay());
    EXPECT_EQ(world.engine().activeSceneIndex(), 0);
}

// The scene-loaded notification on the event bus: once per load, after the new scene's awake and enable
// steps and before its start steps, for loads at once and loads at the end of a frame alike.
#include "platform/SceneLoaded.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "platform/EventBus.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
std::vector<std::string> steps;

struct Probe : Component {
    void Awake() override { steps.push_back("awake"); }
    void OnEnable() override { steps.push_back("enable"); }
    void Start() override { steps.push_back("start"); }
};

struct Listener : EventListener<SceneLoaded> {
    Listener() { EventBus<SceneLoaded>::Register(this); }
    ~Listener() override { EventBus<SceneLoaded>::Unregister(this); }
    void OnEvent(const SceneLoaded& loaded) override { steps.push_back("loaded " + std::to_string(loaded.buildIndex)); }
};
}  // namespace

TEST(SceneLoadedTest, PublishedOncePerLoadBetweenTheEnableAndStartSteps) {
    TestWorld world;
    steps.clear();
    world.engine().RegisterScene(0, "first", [] { CreateObject("probe").AddComponent<Probe>(); });
    world.engine().RegisterScene(3, "second", [] { CreateObject("probe").AddComponent<Probe>(); });
    Listener listener;

    world.engine().LoadSceneNow(0);
    world.Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"awake", "enable", "loaded 0", "start"}));

    steps.clear();
    LoadScene(3);
    EXPECT_TRUE(steps.empty());  // a requested load waits for the end of the frame
    world.Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"awake", "enable", "loaded 3"}));
    world.Step();
    EXPECT_EQ(steps.back(), "start");
}

// The event bus and the persistent singleton.
#include <gtest/gtest.h>

#include "Harness.h"
#include "platform/EventBus.h"
#include "platform/PersistentSingleton.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Checks that a trigger reaches its listeners before it returns, and that a persistent singleton
// stays the same single object across scene loads. The bus keeps one static list of listeners for
// an event type, so the test clears it before use. The singleton tests start from a fresh world
// instead.
struct Ping {
    int value;
};

struct Listener : EventListener<Ping> {
    int sum = 0;
    Listener* removeOnEvent = nullptr;
    void OnEvent(const Ping& p) override {
        sum += p.value;
        if (removeOnEvent) EventBus<Ping>::Unregister(removeOnEvent);
    }
};

class Wallet : public PersistentSingleton<Wallet> {
public:
    int awakes = 0;
protected:
    void OnSingletonAwake() override { ++awakes; }
};
}  // namespace

TEST(EventBusTest, TriggerDeliversToEveryListenerBeforeItReturns) {
    EventBus<Ping>::Clear();
    Listener a, b, c;
    EventBus<Ping>::Register(&a);
    EventBus<Ping>::Register(&b);
    EventBus<Ping>::Register(&b);  // once only
    EventBus<Ping>::Trigger({3});
    EXPECT_EQ(a.sum, 3);
    EXPECT_EQ(b.sum, 3);
    // A listener that unregisters a later one during delivery: the later one is not called.
    a.removeOnEvent = &b;
    // Registered behind the listener that is removed during delivery, it shows that the round goes
    // on past the gap: a gets 3 + 1 = 4, b stays at 3 and c gets 1.
    EventBus<Ping>::Register(&c);
    EventBus<Ping>::Trigger({1});
    EXPECT_EQ(a.sum, 4);
    EXPECT_EQ(b.sum, 3);
    EXPECT_EQ(c.sum, 1);
    EXPECT_EQ(EventBus<Ping>::ListenerCount(), 2u);
    EventBus<Ping>::Unregister(&a);
    EventBus<Ping>::Unregister(&c);
    EventBus<Ping>::Trigger({100});
    EXPECT_EQ(a.sum, 4);
}

TEST(PersistentSingletonTest, FirstInstanceSurvivesLoadsAndDuplicatesRemoveThemselves) {
    TestWorld world;
    int loads = 0;
    world.engine().RegisterScene(0, "s", [&] {
        ++loads;
        CreateObject("wallet in scene").AddComponent<Wallet>();
    });
    world.engine().LoadSceneNow(0);
    Wallet* first = Wallet::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->sceneObject().persistent());
    LoadScene(0);
    // The load happens at the end of the first frame and builds a second wallet, which then has to
    // remove itself.
    world.Step(2);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Wallet::instance(), first);
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(FindObjectsOfType<Wallet>().size(), 1u);
}

TEST(PersistentSingletonTest, InstanceIsCreatedWhenNoneExists) {
    TestWorld world;
    Wallet* w = Wallet::instance();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->awakes, 1);
    EXPECT_EQ(Wallet::instance(), w);
}

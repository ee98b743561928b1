// The effect pool: strict rotation of pre-made clones, parking, the spawn variants and the configuration
// errors.
#include <gtest/gtest.h>

#include "effects/MyObjectPool.h"
#include "platform/Harness.h"
#include "platform/rendering/ParticleSystem.h"

namespace {

using engine::Prefab;
using engine::SceneObject;
using engine::Vec3;

// A puff: a particle system that does not play by itself.
Prefab PuffTemplate() {
    // With playOnAwake off, a playing puff means the pool started it. The two-second duration
    // keeps it running through the half second that the rotation test steps.
    return Prefab("puff", [](SceneObject& root) {
        engine::ParticleSystem& particles = root.AddComponent<engine::ParticleSystem>();
        particles.playOnAwake = false;
        particles.looping = false;
        particles.duration = 2;
    });
}

// Remembers what the pool asked of it.
class Resettable : public engine::Component, public IObjectPoolObjects {
public:
    void ResetBeforeRespawn() override { ++resets; }
    // Only this overload records a target; the one without a position leaves the last target as it
    // was.
    void ResetBeforeRespawn(Vec3 pos) override {
        ++resets;
        target = pos;
    }
    int resets = 0;
    Vec3 target{0, 0, 0};
};

class MyObjectPoolTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;

    // Returns a pool whose awake step has already run. With automatic set, the clones exist on
    // return; without it, the dictionary stays empty until MakePoolsCall. A second call in the
    // same test makes a duplicate pool, which removes itself on the next step.
    MyObjectPool& Build(std::vector<Pool> pools, bool automatic = true) {
        SceneObject& o = world.Create("pool");
        o.SetActive(false);  // configured before its awake step, as a scene would
        MyObjectPool& pool = o.AddComponent<MyObjectPool>();
        pool.pools = std::move(pools);
        pool.makeBoolsAuto = automatic;
        o.SetActive(true);
        return pool;
    }
};

TEST_F(MyObjectPoolTest, BuildsParkedClonesInPoolOrder) {
    // Each entry reads id, template, number of clones. The ids skip 1, which shows that
    // poolDictionary is keyed by id and not by position in the list.
    MyObjectPool& pool = Build({{0, PuffTemplate(), 2}, {2, PuffTemplate(), 3}});
    EXPECT_TRUE(pool.creatingObjectsDone);
    EXPECT_EQ(MyObjectPool::instance.get(), &pool);
    ASSERT_EQ(pool.poolDictionary.at(0).size(), 2u);
    ASSERT_EQ(pool.poolDictionary.at(2).size(), 3u);
    // 2 + 3 clones, all parked as inactive children of the pool.
    EXPECT_EQ(pool.transform().childCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(pool.transform().GetChild(i).sceneObject().activeSelf());
}

TEST_F(MyObjectPoolTest, TheFourthSpawnOfAPoolOfThreeReusesTheFirstAndRestartsIt) {
    MyObjectPool& pool = Build({{2, PuffTemplate(), 3}});
    std::vector<SceneObject*> handedOut;
    for (int i = 0; i < 3; ++i) {
        pool.SpawnParticleFromPool(2, {float(i), 0, 0});
        handedOut.push_back(pool.poolDictionary.at(2)[2].object.get());  // the one just used is now at the back
    }
    // Three different objects: every clone has its turn before one is used again.
    EXPECT_NE(handedOut[0], handedOut[1]);
    EXPECT_NE(handedOut[1], handedOut[2]);
    EXPECT_NE(handedOut[0], handedOut[2]);
    for (SceneObject* o : handedOut) EXPECT_TRUE(o->activeSelf());  // spawned clones stay active

    // 30 frames are half a second, enough for the first puff's clock to pass 0.4 s, so that its
    // return to 0 below can be told from a puff that merely kept playing.
    world.Step(30);
    engine::ParticleSystem* first = handedOut[0]->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_GT(first->time(), 0.4f);

    pool.SpawnParticleFromPool(2, {9, 1, 5});
    EXPECT_EQ(pool.poolDictionary.at(2)[2].object.get(), handedOut[0]);
    EXPECT_EQ(handedOut[0]->transform().position(), Vec3(9, 1, 5));
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FLOAT_EQ(first->time(), 0);  // from the start again
    EXPECT_EQ(pool.transform().childCount(), 3);  // nothing made
}

TEST_F(MyObjectPoolTest, ResetParksEverythingAndKeepsTheRotation) {
    MyObjectPool& pool = Build({{1, PuffTemplate(), 3}});
    SceneObject& elsewhere = world.Create("elsewhere");
    // Moves the first clone out from under the pool and to the back of the queue, leaving the
    // second clone at the front.
    pool.SpawnFromPool(1, {1, 2, 3}, elsewhere.transform());
    SceneObject* second = pool.poolDictionary.at(1).Front().object.get();  // next in line

    // The reset brings the clones home but leaves the queue order alone, so the next spawn hands
    // out the second clone and does not begin again with the first.
    pool.ResetPool();
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = pool.poolDictionary.at(1)[size_t(i)].object.get();
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->transform().parent(), &pool.transform());
    }
    EXPECT_EQ(elsewhere.transform().childCount(), 0);
    EXPECT_EQ(pool.SpawnFromPoolAndReturn(1, {0, 0, 0}), second);
}

TEST_F(MyObjectPoolTest, ParentedSpawnKeepsTheWorldPositionAndStaysUntilReset) {
    MyObjectPool& pool = Build({{1, PuffTemplate(), 2}});
    SceneObject& bike = world.Create("bike");
    bike.transform().SetPosition({10, 0, 40});
    // The position is in world space. Relative to the bike at (10, 0, 40) it is an offset of (1,
    // 3, 2), so moving the bike to z = 50 carries the puff to z = 52.
    pool.SpawnFromPool(1, {11, 3, 42}, bike.transform());
    ASSERT_EQ(bike.transform().childCount(), 1);
    SceneObject* puff = &bike.transform().GetChild(0).sceneObject();
    EXPECT_NEAR(glm::distance(puff->transform().position(), Vec3(11, 3, 42)), 0, 1e-4f);
    bike.transform().SetPosition({10, 0, 50});
    world.Step(5);
    EXPECT_NEAR(puff->transform().position().z, 52, 1e-4f);  // it rides along
    pool.ResetPool();
    EXPECT_EQ(puff->transform().parent(), &pool.transform());
}

TEST_F(MyObjectPoolTest, SpawnVariantsPlaceTurnScaleOrLeaveTheObject) {
    // A pool of one clone hands out the same object each time, so o can be checked after every
    // variant below.
    MyObjectPool& pool = Build({{0, PuffTemplate(), 1}});
    const engine::Quat turned = engine::Euler(0, 90, 0);
    SceneObject* o = pool.SpawnFromPoolAndReturn(0, {1, 2, 3}, turned);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->transform().position(), Vec3(1, 2, 3));
    EXPECT_NEAR(engine::Angle(o->transform().rotation(), turned), 0, 1e-3f);

    pool.SpawnParticleFromPool(0, {4, 0, 0}, {2, 2, 2});
    EXPECT_EQ(o->transform().localScale(), Vec3(2, 2, 2));

    // Switched off by hand so that ReturnFromPool has something to do. It takes no position, so
    // the object must still stand at (4, 0, 0), where the previous spawn put it.
    o->SetActive(false);
    EXPECT_EQ(pool.ReturnFromPool(0), o);  // activated where it was
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(o->transform().position(), Vec3(4, 0, 0));
}

TEST_F(MyObjectPoolTest, ResettableSpawnsResetTheObjectBeforeItIsTurned) {
    Prefab coin("coin", [](SceneObject& root) { root.AddComponent<Resettable>(); });
    // Pool 5 holds a clone that implements IObjectPoolObjects; pool 6 holds a plain puff that does
    // not.
    MyObjectPool& pool = Build({{5, coin, 1}, {6, PuffTemplate(), 1}});
    pool.SpawnResetableFromPool(5, {1, 0, 0}, engine::Euler(0, 45, 0), Vec3(7, 8, 9));
    // With a single clone the front of the queue is the object just spawned, so r stays valid for
    // the second spawn too.
    Resettable* r = pool.poolDictionary.at(5).Front().object->GetComponent<Resettable>();
    EXPECT_EQ(r->resets, 1);
    EXPECT_EQ(r->target, Vec3(7, 8, 9));
    // Without a target the clone is still reset once per spawn and placed at the given position.
    pool.SpawnResetableFromPool(5, {2, 0, 0});
    EXPECT_EQ(r->resets, 2);
    EXPECT_EQ(r->transform().position(), Vec3(2, 0, 0));

    // A template that cannot reset itself is a configuration error, but the object is still placed.
    pool.SpawnResetableFromPool(6, {3, 0, 0});
    EXPECT_EQ(pool.poolDictionary.at(6).Front().object->transform().position(), Vec3(3, 0, 0));
    EXPECT_TRUE(world.log.ContainsSubstring("cannot be reset"));
}

TEST_F(MyObjectPoolTest, UnknownOrEmptyPoolsSpawnNothingAndSayWhy) {
    // A pool that is configured but has zero clones must behave like an id that was never
    // configured.
    MyObjectPool& pool = Build({{0, PuffTemplate(), 0}});
    // Counted after the build, so the comparison at the end shows that the failed spawns created
    // no objects.
    const size_t objects = world.engine().LiveObjectCount();
    pool.SpawnParticleFromPool(0, {1, 1, 1});
    pool.SpawnParticleFromPool(3, {1, 1, 1});
    EXPECT_EQ(pool.SpawnFromPoolAndReturn(3, {1, 1, 1}), nullptr);
    EXPECT_EQ(world.log.Count("MyObjectPool: no pooled objects with id 0"), 1);
    // Two messages: one from SpawnParticleFromPool and one from SpawnFromPoolAndReturn, which also
    // returns null.
    EXPECT_EQ(world.log.Count("MyObjectPool: no pooled objects with id 3"), 2);
    EXPECT_EQ(world.engine().LiveObjectCount(), objects);
}

TEST_F(MyObjectPoolTest, ASecondPoolWithTheSameIdStopsTheBuild) {
    // The pools are built in list order: 0 and 1 succeed, the second 0 stops the build, and 2 is
    // never reached. That leaves two dictionary entries and creatingObjectsDone still false.
    MyObjectPool& pool = Build({{0, PuffTemplate(), 1}, {1, PuffTemplate(), 1}, {0, PuffTemplate(), 1}, {2, PuffTemplate(), 1}});
    EXPECT_FALSE(pool.creatingObjectsDone);
    EXPECT_EQ(pool.poolDictionary.size(), 2u);  // the pools before it stay usable
    EXPECT_EQ(pool.poolDictionary.count(2), 0u);
    EXPECT_NE(pool.SpawnFromPoolAndReturn(1, {0, 0, 0}), nullptr);
    EXPECT_TRUE(world.log.ContainsSubstring("a second pool with id 0"));
}

TEST_F(MyObjectPoolTest, ManualBuildAndADuplicatePool) {
    MyObjectPool& pool = Build({{0, PuffTemplate(), 2}}, false);
    EXPECT_TRUE(pool.poolDictionary.empty());
    pool.MakePoolsCall();
    EXPECT_TRUE(pool.creatingObjectsDone);

    MyObjectPool& duplicate = Build({{0, PuffTemplate(), 4}});
    // Taken before the step that destroys the object. The duplicate reference itself must not be
    // used after that step.
    engine::Ref<SceneObject> duplicateObject = &duplicate.sceneObject();
    world.Step();
    EXPECT_FALSE(duplicateObject);  // it removed its own scene object
    EXPECT_EQ(MyObjectPool::instance.get(), &pool);
}

}  // namespace

// Awake, enable, start and destroy order; templates; scenes; references; look-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Checks the engine's lifecycle by writing down the steps that components receive and comparing
// the list with the expected order. Recorders append to this one global list, the fixture empties
// it before each test, and a test empties it again when only the following steps matter. Scenes,
// templates and single objects are then built, stepped, switched off and destroyed. Ref handles
// show when an object is really gone, since destruction normally waits for the end of the frame.
std::vector<std::string> gEvents;

// Writes every lifecycle step it receives into gEvents as "label:Step".
class Recorder : public Component {
public:
    std::string label = "?";
    void Awake() override { gEvents.push_back(label + ":Awake"); }
    void OnEnable() override { gEvents.push_back(label + ":OnEnable"); }
    void Start() override { gEvents.push_back(label + ":Start"); }
    void Update() override { gEvents.push_back(label + ":Update"); }
    void OnDisable() override { gEvents.push_back(label + ":OnDisable"); }
    void OnDestroy() override { gEvents.push_back(label + ":OnDestroy"); }
};

class Early : public Recorder {
public:
    // Below the order of a plain Recorder, so this type gets its steps first even when its object
    // was created later.
    static constexpr int kExecutionOrder = -10;
};

// The label is set after AddComponent has returned, so a step that runs inside that call is
// written with "?". Tests that check the first steps therefore add their recorders in a scene
// build, a template, a BeginBuild block or under an inactive parent.
Recorder& AddRecorder(SceneObject& o, const std::string& label) {
    auto& r = o.AddComponent<Recorder>();
    r.label = label;
    return r;
}

class LifecycleTest : public ::testing::Test {
protected:
    // The list outlives a test, and the world of the previous one may have written destroy steps
    // while it was torn down.
    void SetUp() override { gEvents.clear(); }
    TestWorld world;
};

// Keeps the entries that end with the given step, in their order: "Start" keeps "early:Start". The
// size is compared first because the subtraction is unsigned and would wrap around for an entry
// shorter than the step.
std::vector<std::string> Only(const std::string& step) {
    std::vector<std::string> out;
    for (auto& e : gEvents)
        if (e.size() >= step.size() && e.compare(e.size() - step.size(), step.size(), step) == 0) out.push_back(e);
    return out;
}
}  // namespace

TEST_F(LifecycleTest, SceneLoadAwakesEverythingBeforeAnyEnableAndStartsNextFrame) {
    world.engine().RegisterScene(0, "test", [] {
        SceneObject& a = CreateObject("a");
        a.AddComponent<Recorder>().label = "a";
        SceneObject& b = CreateObject("b");
        b.AddComponent<Recorder>().label = "b";
        // Nothing has awoken while the scene is still being built.
        EXPECT_TRUE(gEvents.empty());
    });
    world.engine().LoadSceneNow(0);
    // All objects awake before the first is enabled, so an OnEnable can rely on the other objects
    // of the scene having awoken. Start waits for the next frame, where again all starts come
    // before the first update.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a:Awake", "b:Awake", "a:OnEnable", "b:OnEnable"}));
    gEvents.clear();
    world.Step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a:Start", "b:Start", "a:Update", "b:Update"}));
}

TEST_F(LifecycleTest, LoadSceneTakesEffectAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    int builds = 0;
    world.engine().RegisterScene(0, "level", [&] {
        ++builds;
        CreateObject("level object").AddComponent<Recorder>().label = "level" + std::to_string(builds);
    });
    world.engine().LoadSceneNow(0);
    SceneObject& keeper = world.Create("keeper");
    AddRecorder(keeper, "keeper");
    // Only this mark keeps the object through the load below; the level object without it is torn
    // down.
    DontDestroyOnLoad(keeper);
    Ref<SceneObject> keeperRef(keeper);
    world.Step();
    gEvents.clear();

    LoadScene(0);
    EXPECT_EQ(builds, 1);  // not yet
    world.Step();
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(keeperRef);
    // Within the frame: the old level's updates, then at its end the teardown and the new level's awake.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"level1:Update", "keeper:Update", "level1:OnDisable",
                                                 "level1:OnDestroy", "level2:Awake", "level2:OnEnable"}));
    gEvents.clear();
    world.Step();
    // The keeper is now older than the new level object, so it updates first. It gets no second
    // Start.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"level2:Start", "keeper:Update", "level2:Update"}));
}

// A program's end: every object goes at once with its destroy steps, the ones kept across loads too, and
// a pending delayed destroy is not carried out later.
TEST_F(LifecycleTest, DestroyAllNowRunsEveryDestroyStepAtOnce) {
    SceneObject& level = world.Create("level object");
    AddRecorder(level, "level");
    SceneObject& child = world.Create("child", level);
    AddRecorder(child, "child");
    SceneObject& keeper = world.Create("keeper");
    AddRecorder(keeper, "keeper");
    DontDestroyOnLoad(keeper);
    Destroy(keeper, 5);
    world.Step();
    gEvents.clear();

    world.engine().DestroyAllNow();
    EXPECT_EQ(world.engine().LiveObjectCount(), 0u);
    // A child goes before its parent, and the kept object comes last.
    EXPECT_EQ(Only(":OnDestroy"), (std::vector<std::string>{"child:OnDestroy", "level:OnDestroy", "keeper:OnDestroy"}));
    gEvents.clear();
    // Six seconds pass the moment at which the delayed destroy of the keeper was due. The list
    // must stay empty, so nothing of it was left in the queue.
    world.StepSeconds(6);
    EXPECT_TRUE(gEvents.empty());
}

TEST_F(LifecycleTest, TemplateAwakesBeforeInstantiateReturns) {
    Prefab prefab({.name = "thing",
                   .build =
                       [](SceneObject& root) {
                           root.AddComponent<Recorder>().label = "root";
                           SceneObject& child = CreateObject("child", &root.transform());
                           child.AddComponent<Recorder>().label = "child";
                           // Marks the end of the build function. The first Awake comes after it,
                           // so a component can already find the template's whole tree when it
                           // awakes.
                           gEvents.push_back("built");
                       },
                   .position = {1, 2, 3}});
    SceneObject* made = Instantiate(prefab);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(gEvents,
              (std::vector<std::string>{"built", "root:Awake", "child:Awake", "root:OnEnable", "child:OnEnable"}));
    EXPECT_EQ(made->transform().position(), Vec3(1, 2, 3));
    EXPECT_TRUE(made->prefab() == prefab);

    // Both forms: at a place and under a parent, and a copy of a scene object's template.
    SceneObject& parent = world.Create("parent");
    parent.transform().SetPosition(Vec3(10, 0, 0));
    SceneObject* placed = Instantiate(prefab, Vec3(0, 0, 5), Euler(0, 90, 0), &parent.transform());
    // The given place is in world space. With the parent at x = 10 the local position has to be
    // (-10, 0, 5).
    EXPECT_NEAR(glm::distance(placed->transform().position(), Vec3(0, 0, 5)), 0, 1e-5);
    EXPECT_NEAR(placed->transform().eulerAngles().y, 90, 1e-3);
    SceneObject* underParent = Instantiate(prefab, &parent.transform());
    // With no place given, the template's own position is used, relative to the parent.
    EXPECT_EQ(underParent->transform().localPosition(), Vec3(1, 2, 3));
    SceneObject* copy = Instantiate(*made);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().childCount(), 1);
    // This parent came from Create and has no template to build a copy from, so the result is null
    // and the log says why.
    EXPECT_EQ(Instantiate(parent), nullptr);
    EXPECT_TRUE(world.log.ContainsSubstring("was not built from a template"));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivated) {
    SceneObject& parent = world.Create("parent");
    parent.SetActive(false);
    SceneObject& child = world.Create("child", parent);
    AddRecorder(child, "child");
    // Three frames under an inactive parent bring no step at all, not even Awake.
    world.Step(3);
    EXPECT_TRUE(gEvents.empty());
    parent.SetActive(true);
    // Both steps run inside SetActive, before any frame; Start waits for the next one.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
    gEvents.clear();
    world.Step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"child:Start", "child:Update"}));
    gEvents.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    world.Step();
    // Awake and Start happen once; enable and disable follow every change.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"child:OnDisable", "child:OnEnable", "child:Update"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
    SceneObject& o = world.Create("o");
    // The build block holds Awake back until the component has been disabled. Without it the
    // component would be enabled first and the test would see an OnEnable.
    world.engine().BeginBuild();
    Recorder& r = AddRecorder(o, "r");
    r.SetEnabled(false);
    world.engine().EndBuild();
    world.Step(2);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r:Awake"}));
    gEvents.clear();
    r.SetEnabled(true);
    world.Step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update"}));
}

TEST_F(LifecycleTest, ExecutionOrderOrdersAwakeStartAndUpdateBetweenTypes) {
    world.engine().RegisterScene(0, "s", [] {
        // Created first on purpose: by order of creation the late one would lead in all three
        // lists.
        CreateObject("late").AddComponent<Recorder>().label = "late";
        CreateObject("early").AddComponent<Early>().label = "early";
    });
    world.engine().LoadSceneNow(0);
    world.Step();
    EXPECT_EQ(Only("Awake"), (std::vector<std::string>{"early:Awake", "late:Awake"}));
    EXPECT_EQ(Only("Start"), (std::vector<std::string>{"early:Start", "late:Start"}));
    EXPECT_EQ(Only("Update"), (std::vector<std::string>{"early:Update", "late:Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameChildrenFirst) {
    SceneObject& parent = world.Create("parent");
    AddRecorder(parent, "parent");
    SceneObject& child = world.Create("child", parent);
    Recorder& childRecorder = AddRecorder(child, "child");
    Ref<SceneObject> parentRef(parent);
    Ref<Recorder> childRef(childRecorder);
    world.Step();
    gEvents.clear();

    // Only queues the object. Both recorders still get this frame's update, then the child is
    // disabled and destroyed completely before the parent's turn.
    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still alive until the flush
    EXPECT_TRUE(childRef);
    world.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"parent:Update", "child:Update", "child:OnDisable",
                                                 "child:OnDestroy", "parent:OnDisable", "parent:OnDestroy"}));
    EXPECT_EQ(world.engine().LiveObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyAndComponentDestroy) {
    SceneObject& a = world.Create("a");
    Ref<SceneObject> aRef(a);
    Destroy(a, 0.5f);
    // 27 frames make 0.45 seconds, just short of the delay. The 6 frames after that lead to 0.55,
    // just past it.
    world.StepSeconds(0.45f);
    EXPECT_TRUE(aRef);
    world.StepSeconds(0.1f);
    EXPECT_FALSE(aRef);

    SceneObject& b = world.Create("b");
    Recorder& r = AddRecorder(b, "r");
    Ref<Recorder> rRef(r);
    // Destroying a component leaves its object alive, with the transform as its only component.
    Destroy(r);
    world.Step();
    EXPECT_FALSE(rRef);
    EXPECT_EQ(b.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(b.components().size(), 1u);  // the transform stays
}

TEST_F(LifecycleTest, ManyDelayedDestroysEachGoAtTheirOwnTime) {
    // More waiting at once than the list holds without growing, due in an order unlike their creation.
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < 150; ++i) {
        SceneObject& o = world.Create("o" + std::to_string(i));
        objects.emplace_back(o);
        // 37 and 150 have no common divisor, so each delay from 0.1 to 1.59 seconds occurs exactly
        // once. The order is mixed: object 1 is due at 0.47 and object 5 already at 0.45.
        Destroy(o, 0.1f + 0.01f * float((i * 37) % 150));
    }
    // 200 frames are about 3.3 seconds, well past the last delay.
    for (int step = 0; step < 200; ++step) {
        world.Step();
        const double now = Time::timeAsDouble();
        for (int i = 0; i < 150; ++i) {
            const double due = 0.1 + 0.01 * double((i * 37) % 150);
            // The margin of 0.02 is a little more than one frame. Within it the object may be
            // there or gone, depending on the frame in which its time falls.
            if (now < due - 0.02) {
                ASSERT_TRUE(objects[size_t(i)]) << i << " at " << now;
            }
            if (now > due + 0.02) {
                ASSERT_FALSE(objects[size_t(i)]) << i << " at " << now;
            }
        }
    }
}

TEST_F(LifecycleTest, DestroyStepsThatDestroyMoreFinishInTheSameFrame) {
    // Each destroy step takes the next link of the chain and leaves a new object behind: several rounds
    // of the destroy queue in one frame, twice over so that the queue's reused lists are used again.
    struct Link : Component {
        Ref<SceneObject> next;
        void OnDestroy() override {
            if (SceneObject* o = next.get()) Destroy(*o);
            AddRecorder(CreateObject("left behind"), "left");
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Ref<SceneObject>> chain;
        for (int i = 0; i < 5; ++i) chain.emplace_back(world.Create("link" + std::to_string(i)));
        // Four of the five objects carry a link to the next one, so destroying the first sets off
        // the others one after another. The last has no link and ends the chain.
        for (int i = 0; i < 4; ++i) chain[size_t(i)]->AddComponent<Link>().next = chain[size_t(i) + 1];
        Destroy(*chain[0]);
        world.Step();
        for (const Ref<SceneObject>& link : chain) EXPECT_FALSE(link) << pass;
    }
    // The objects left behind by the second pass were created at the end of its frame and need one
    // more to get their Start.
    world.Step();
    EXPECT_EQ(Only(":Start").size(), 8u);  // four left behind by each pass, all alive and started
}

TEST_F(LifecycleTest, CallbacksMayCreateAndDestroyWhileTheEngineIterates) {
    // Every update spawns a sibling and destroys the oldest: the frame must neither skip nor crash.
    struct Spawner : Component {
        int* updates = nullptr;
        void Update() override {
            ++*updates;
            SceneObject& o = CreateObject("spawned");
            o.AddComponent<Spawner>().updates = updates;
            // Removed only at the end of the frame, so it is still whole while its own update
            // runs, and the object it has just spawned takes over in the next.
            Destroy(sceneObject());
        }
    };
    int updates = 0;
    world.Create("first").AddComponent<Spawner>().updates = &updates;
    world.Step(10);
    EXPECT_EQ(updates, 10);  // one per frame: each spawned one starts and updates in the next frame
    EXPECT_LE(world.engine().LiveObjectCount(), 2u);
}

TEST_F(LifecycleTest, FindByTagAndTypeSeeActiveObjectsUnlessAskedForInactive) {
    SceneObject& a = world.Create("a");
    a.SetTag("Player");
    AddRecorder(a, "a");
    SceneObject& b = world.Create("b");
    b.SetTag("Player");
    AddRecorder(b, "b").label = "b";
    b.SetActive(false);
    EXPECT_EQ(FindWithTag("Player"), &a);
    EXPECT_EQ(FindObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    // With true the inactive object counts too. By default the look-ups by tag, type and name pass
    // it over.
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    a.SetActive(false);
    EXPECT_EQ(FindWithTag("Player"), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(FindObject("a"), nullptr);
}

TEST_F(LifecycleTest, ComponentLookupsInChildrenAndParents) {
    SceneObject& root = world.Create("root");
    SceneObject& mid = world.Create("mid", root);
    SceneObject& leaf = world.Create("leaf", mid);
    Recorder& deep = AddRecorder(leaf, "deep");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &deep);
    // The search upwards begins at the object itself, so the leaf finds its own transform and,
    // below, its own recorder rather than the root's.
    EXPECT_EQ(leaf.GetComponentInParent<Transform>(), &leaf.transform());
    AddRecorder(root, "top");
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &deep);
    mid.SetActive(false);
    // The leaf is active itself but lies under an inactive object, which leaves only the root's
    // recorder.
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    // A look-up by path still goes through the inactive object in the middle.
    EXPECT_EQ(root.transform().Find("mid/leaf"), &leaf.transform());
}

// A look-up by type finds a component of that type or one derived from it, never a base or a sibling
// type, and gives the same answers when asked again about types it has met before.
TEST_F(LifecycleTest, ComponentLookupsByTypeFindDerivedTypesOnly) {
    SceneObject& plain = world.Create("plain");
    SceneObject& early = world.Create("early");
    Recorder& recorder = AddRecorder(plain, "plain");
    Early& first = early.AddComponent<Early>();
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_EQ(plain.GetComponent<Recorder>(), &recorder) << ask;
        // Asking for the base type finds the derived component. The other way round, a plain
        // Recorder is not an Early, and the answer is null.
        EXPECT_EQ(early.GetComponent<Recorder>(), &first) << ask;
        EXPECT_EQ(early.GetComponent<Early>(), &first) << ask;
        EXPECT_EQ(plain.GetComponent<Early>(), nullptr) << ask;
        EXPECT_EQ(plain.GetComponent<Transform>(), &plain.transform()) << ask;
        EXPECT_EQ(plain.GetComponents<Recorder>().size(), 1u) << ask;
    }
}

/*
 * Drives the game frame by frame: it owns the scene objects, gives their components the awake,
 * enable, start, update and destroy steps in a set order, and swaps scenes. A new component passes
 * through Awaken and Enable into pendingStart_, and RunStarts then merges it into the sorted lists
 * that Tick walks. Destroying runs in two stages: Destroy queues the target, and Flush runs the
 * last steps, cleans the lists and frees the memory. A scene load is one open build, so its
 * components stay asleep until the last build step has run. All of this state sits in one
 * instance, which the free functions at the end work on.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/RoutineScheduler.h"
#include "platform/SceneLoaded.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace engine {
namespace {
// Hands out the pointer itself, not the engine, so that Get can fill it on first use and Reset can
// put a new engine in its place.
std::unique_ptr<Engine>& Instance() {
    static std::unique_ptr<Engine> instance;
    return instance;
}

// Lower execution order first, then the older component: (0, 7) comes before (0, 9), and both
// before (5, 2). The merge in RunStarts relies on the frame lists being sorted by this same rule.
bool ByOrder(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->creationIndex() < b->creationIndex();
}

// Keeps the order of the entries that stay, so a sorted frame list is still sorted afterwards.
template <typename Pred>
void EraseIf(std::vector<Component*>& v, Pred pred) {
    v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
}

// A list that takes its storage from `spare` for its lifetime and leaves the larger of the two storages
// there at the end, empty. A nested use (a destroy step that loads a scene, a start step that builds)
// finds the spare taken and grows its own.
template <typename T>
class Borrowed {
public:
    explicit Borrowed(std::vector<T>& spare) : spare_(spare) {
        list.swap(spare_);
        list.clear();
    }
    ~Borrowed() {
        // Emptied before the capacities are compared, so that the storage handed back holds no
        // entries. With 64 slots here and 16 in the spare, the 64 go back and the 16 are freed
        // with this list.
        list.clear();
        if (list.capacity() > spare_.capacity()) spare_.swap(list);
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    std::vector<T> list;

private:
    std::vector<T>& spare_;
};

// Delayed destroys waiting at once that fit without growing the list.
constexpr size_t kDelayedDestroyCapacity = 64;
// Objects and components one change of active state walks that fit its lists without growing them.
constexpr size_t kScratchObjects = 256;
constexpr size_t kScratchComponents = 1024;
}  // namespace

Engine::Engine() { delayed_.reserve(kDelayedDestroyCapacity); }

Engine& Engine::Get() {
    auto& instance = Instance();
    if (!instance) instance.reset(new Engine());
    return *instance;
}

// The hooks belong to the program rather than to one run, so they are moved out of the old engine
// and into the new one. What is not carried over, such as registered scenes, a requested load and
// delayed destroys, goes with the old instance.
void Engine::Reset() {
    auto& instance = Instance();
    std::function<void()> render, camera, input;
    std::function<void(float)> physics, audio;
    std::function<void(int)> loaded;
    if (instance) {
        render = std::move(instance->renderHook_);
        camera = std::move(instance->cameraHook_);
        input = std::move(instance->inputHook_);
        physics = std::move(instance->physicsHook_);
        audio = std::move(instance->audioHook_);
        loaded = std::move(instance->sceneLoadedHook_);
    }
    // Routines, tweens and queued calls are dropped while the objects still exist, before the
    // components they may work on are freed.
    RoutineScheduler::Get().Clear();
    Tweens::KillAll();
    ClearMainThreadQueue();
    if (instance) {
        // Children are owned alongside their parents: unhook the hierarchy first so that no destructor
        // walks a freed transform.
        for (SceneObject* o : instance->objects_) {
            o->transform_->parent_ = nullptr;
            o->transform_->children_.clear();
        }
        // The plain pointers go before the owners, so a look-up made while destructors run finds
        // an empty list and not freed objects.
        instance->objects_.clear();
        instance->owned_.clear();
    }
    instance.reset(new Engine());
    instance->renderHook_ = std::move(render);
    instance->cameraHook_ = std::move(camera);
    instance->inputHook_ = std::move(input);
    instance->physicsHook_ = std::move(physics);
    instance->audioHook_ = std::move(audio);
    instance->sceneLoadedHook_ = std::move(loaded);
    Time::Get() = Time::State{};
}

// --- The frame -------------------------------------------------------------------------------------------

void Engine::Tick(float frameDelta) {
    FinishSceneLoad();  // a load spread over frames is done before the scene's first frame
    // Tested before the clamp because std::min would hand a NaN straight through, and it would
    // then stay in the running time totals for good.
    if (!std::isfinite(frameDelta) || frameDelta < 0) frameDelta = 0;
    frameDelta = std::min(frameDelta, Time::kMaxFrameDelta);
    Time::State& time = Time::Get();
    ++time.frameCount;
    time.unscaledDeltaTime = frameDelta;
    // Game time follows timeScale while unscaled time does not: a 0.02 s frame at scale 0.5 adds
    // 0.01 to time and 0.02 to unscaledTime.
    time.deltaTime = frameDelta * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += frameDelta;

    // 1. Input snapshot for this frame (and what outside services handed to the main thread).
    RunMainThreadQueue(time.unscaledTime);
    if (inputHook_) inputHook_();
    // 2. Pending start steps.
    RunStarts();
    // 3. Fixed steps: FixedUpdate, physics and its contacts, routines waiting for a fixed step.
    RunFixedSteps(time.deltaTime);
    // 4. Update.
    RunList(updateList_, [](Component* c) { c->Update(); }, &Component::noUpdate_);
    // 5. Delayed calls and routines whose wait is over.
    RoutineScheduler::Get().ResumeFrame();
    // 6. Tweens.
    Tweens::Step(time.deltaTime, time.unscaledDeltaTime);
    // 7. LateUpdate, then the camera brain.
    RunList(lateList_, [](Component* c) { c->LateUpdate(); }, &Component::noLateUpdate_);
    if (cameraHook_) cameraHook_();
    // 8. Render, and let the sound device catch up.
    if (renderHook_) renderHook_();
    if (audioHook_) audioHook_(time.unscaledDeltaTime);
    // 9. End of frame: routines waiting for it, delayed and queued destroys, a requested scene load.
    RoutineScheduler::Get().ResumeEndOfFrame();
    for (size_t i = 0; i < delayed_.size();) {
        // Due times are compared with scaled time, so a timeScale of 0 holds delayed destroys
        // back. The small margin lets an entry through that rounding has left just short of its
        // moment.
        if (delayed_[i].due <= time.time + 1e-6) {
            Object* target = HandleTable::Get(delayed_[i].target);
            // The index stays put after an erase because the next entry has moved into this slot.
            // A null target fails both casts, so its entry is simply dropped; a live one is queued
            // and goes in the Flush just below.
            delayed_.erase(delayed_.begin() + long(i));
            if (auto* o = dynamic_cast<SceneObject*>(target)) Destroy(*o);
            else if (auto* c = dynamic_cast<Component*>(target)) Destroy(*c);
        } else {
            ++i;
        }
    }
    Flush();
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        // Cleared before the load runs, so a LoadScene call made by a build or awake step is kept
        // and served at the end of the next frame.
        pendingScene_ = -1;
        DoLoadScene(index);
    }
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    Borrowed<Component*> borrowedBatch(spareStartBatch_), borrowedStarted(spareStarted_);
    std::vector<Component*>& batch = borrowedBatch.list;
    // The swap leaves pendingStart_ empty, so whatever a Start step enables is queued there and
    // starts next frame, while this batch stays fixed.
    batch.swap(pendingStart_);
    std::sort(batch.begin(), batch.end(), ByOrder);
    std::vector<Component*>& started = borrowedStarted.list;
    for (Component* c : batch) {
        if (c->torn_) continue;
        if (!c->isActiveAndEnabled()) {  // starts in the first frame it is enabled in
            // Taking the mark off lets Enable queue the component again when it is next switched
            // on.
            c->startQueued_ = false;
            continue;
        }
        c->startQueued_ = false;
        // Set before the call, so a Start that switches its own component off and on does not
        // queue a second start. As it is never cleared here, a component joins the frame lists
        // once and is merely skipped while disabled.
        c->started_ = true;
        c->Start();
        started.push_back(c);
    }
    // Join the frame lists, keeping them in (order, creation) order: both are sorted, so they merge from
    // the back into the grown list (no merge buffer).
    size_t joining = 0;
    for (Component* c : started) joining += c->torn_ ? 0 : 1;
    for (auto* list : {&updateList_, &fixedList_, &lateList_}) {
        size_t listed = list->size();
        size_t out = listed + joining;
        list->resize(out);
        // The larger entry goes to the last free slot each time. With orders 0 and 5 listed and 3
        // starting, the list grows to three slots: 5 moves to slot 2, 3 lands in slot 1 and 0 is
        // already in place. Once the started ones run out, the rest of the list needs no move.
        for (size_t j = started.size(); j > 0;) {
            Component* c = started[j - 1];
            if (c->torn_) {
                --j;
            } else if (listed > 0 && ByOrder(c, (*list)[listed - 1])) {
                (*list)[--out] = (*list)[--listed];
            } else {
                (*list)[--out] = c;
                --j;
            }
        }
    }
    for (Component* c : started) c->lists_ = true;
}

template <typename Step>
void Engine::RunList(std::vector<Component*>& list, Step step, bool Component::*skipFlag) {
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // State is read just before each step, so a component switched off by an earlier one in
        // the same pass gets no step. skipFlag names the flag for this list, and a component that
        // has it set is passed over without a call.
        if (c->*skipFlag || c->torn_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
        step(c);
    }
}

// Banks scaled frame time and spends it in whole fixed steps, keeping the rest. If the step were
// 0.02, a bank of 0.05 would run two steps and leave 0.01 for the next frame; a short frame may
// run none.
void Engine::RunFixedSteps(float scaledDelta) {
    fixedAccumulator_ += scaledDelta;
    int steps = 0;
    Time::State& time = Time::Get();
    // The margin lets a step run when rounding left the bank a hair short, which can take it
    // slightly below zero. The step limit bounds the work of one frame.
    while (fixedAccumulator_ + 1e-7 >= Time::kFixedStep && steps < Time::kMaxFixedStepsPerFrame) {
        time.inFixedStep = true;
        RunList(fixedList_, [](Component* c) { c->FixedUpdate(); }, &Component::noFixedUpdate_);
        if (physicsHook_) physicsHook_(Time::kFixedStep);
        RoutineScheduler::Get().ResumeFixedStep();
        time.inFixedStep = false;
        fixedAccumulator_ -= Time::kFixedStep;
        ++steps;
    }
    // When the limit was reached and a whole step is still owed, the backlog is dropped. Otherwise
    // slow frames would owe more and more steps, and the game would never catch up.
    if (steps == Time::kMaxFixedStepsPerFrame && fixedAccumulator_ >= Time::kFixedStep) fixedAccumulator_ = 0;
}

// --- Lifecycle -------------------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject& o = *owned;
    auto transform = std::make_unique<Transform>();
    transform->owner_ = &o;
    transform->seq_ = nextSeq_++;
    // Marked as awake from birth, so Awaken never gives a transform an awake step.
    transform->awoken_ = true;
    o.transform_ = transform.get();
    o.components_.push_back(std::move(transform));
    objects_.push_back(&o);
    owned_.push_back(std::move(owned));
    if (parent) o.transform_->SetParent(parent, false);
    return o;
}

void Engine::OnComponentAttached(Component& c) {
    c.seq_ = nextSeq_++;
    // Inside a build the component is queued even if its object is inactive, because the object
    // may still be switched on before the build ends; Awaken checks the state then. Outside a
    // build, an active object's component awakes before this call returns.
    if (buildDepth_ > 0) {
        buildBatch_.push_back(&c);
        return;
    }
    if (!c.owner_->activeInHierarchy_) return;  // awakes when first activated
    Borrowed<Component*> one(spareBuildBatch_);
    one.list.push_back(&c);
    Awaken(one.list);
}

void Engine::BeginBuild() { ++buildDepth_; }

// Builds nest, and the outermost end wakes everything. A template instantiated by a scene step
// goes from depth 2 to 1 and wakes nothing; the end of the scene's own build goes from 1 to 0. An
// end without a begin is ignored.
void Engine::EndBuild() {
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    Borrowed<Component*> batch(spareBuildBatch_);
    // Taken out of buildBatch_ first, so that an awake step can open a build of its own without
    // adding to the list being walked.
    batch.list.swap(buildBatch_);
    Awaken(batch.list);
}

// A component may be in the batch twice, once from being attached and once from its object being
// activated. awoken_ and enableState_ turn the second visit into a no-op.
void Engine::Awaken(std::vector<Component*>& batch) {
    std::sort(batch.begin(), batch.end(), ByOrder);  // (order, creation) is unique: no stable sort (and its buffer) needed
    // Every awake step first, then every enable step (rule 1).
    for (Component* c : batch) {
        if (c->torn_ || c->awoken_ || !c->owner_->activeInHierarchy_) continue;
        // Set before the call, so that an Awake that switches its own object off and on is not run
        // again from inside itself.
        c->awoken_ = true;
        c->Awake();
    }
    for (Component* c : batch) {
        // Components that awoke earlier and are now active again skip the first loop and get just
        // their enable step here. Activity is read again because an awake step may have switched
        // something off.
        if (c->torn_ || !c->awoken_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
        Enable(*c);
    }
}

// enableState_ keeps enable and disable steps in strict pairs, whichever path led here. The start
// is queued once: a component switched off and on before its first frame still has its entry, and
// startQueued_ prevents another.
void Engine::Enable(Component& c) {
    if (c.enableState_) return;
    c.enableState_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_ && !c.torn_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

void Engine::Disable(Component& c) {
    // A component that was never enabled gets no disable step, so the destroy code can call this
    // without checking.
    if (!c.enableState_) return;
    c.enableState_ = false;
    c.OnDisable();
}

// Lists a parent ahead of its children. OnActivityChanged needs that order to read a parent's new
// state, and TearDown walks it backwards to reach the children first.
void Engine::CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform_->children_) CollectSubtree(child->sceneObject(), out);
}

// The sets are held by pointer, so adding a deeper level to scratch_ does not move the lists an
// outer activity change is still using. The caller must lower scratchDepth_ again, which Release
// does in OnActivityChanged on every return.
Engine::Scratch& Engine::AcquireScratch() {
    if (scratchDepth_ == scratch_.size()) {
        // Room for a large panel's tree from the start: showing one mid-game does not grow the lists.
        auto fresh = std::make_unique<Scratch>();
        fresh->subtree.reserve(kScratchObjects);
        fresh->changed.reserve(kScratchObjects);
        fresh->batch.reserve(kScratchComponents);
        scratch_.push_back(std::move(fresh));
    }
    Scratch& s = *scratch_[scratchDepth_++];
    s.subtree.clear();
    s.changed.clear();
    s.batch.clear();
    return s;
}

void Engine::OnActivityChanged(SceneObject& object, bool wasActive) {
    Scratch& scratch = AcquireScratch();
    struct Release {
        size_t& depth;
        ~Release() { --depth; }
    } release{scratchDepth_};
    // Recompute activity down the subtree and collect the objects whose activity changed, in hierarchy order.
    std::vector<SceneObject*>& subtree = scratch.subtree;
    CollectSubtree(object, subtree);
    std::vector<SceneObject*>& changed = scratch.changed;
    for (SceneObject* o : subtree) {
        // The caller passes the old state of the top object; the objects below still hold theirs.
        // A child with activeSelf_ false under a parent being switched on is inactive before and
        // after, so it is left out of `changed`.
        bool before = o == &object ? wasActive : o->activeInHierarchy_;
        Transform* p = o->transform_->parent_;
        bool now = o->activeSelf_ && (!p || p->sceneObject().activeInHierarchy_);
        o->activeInHierarchy_ = now;
        if (before != now) changed.push_back(o);
    }
    if (changed.empty()) return;
    // Runs for the whole changed set before the first disable or awake step.
    for (SceneObject* o : changed)
        for (auto& c : o->components_) c->LiveChanged();
    bool nowActive = object.activeInHierarchy_;
    if (!nowActive) {
        // Deactivation: disable steps, and every routine of these objects ends (rule 4).
        for (SceneObject* o : changed)
            for (auto& c : o->components_) {
                if (c->torn_) continue;
                Disable(*c);
                RoutineScheduler::Get().StopRoutinesOf(c.get());
            }
        return;
    }
    // The components are gathered before any of them awakes, so an awake step that attaches
    // another one does not disturb a walk over components_.
    std::vector<Component*>& batch = scratch.batch;
    for (SceneObject* o : changed)
        for (auto& c : o->components_)
            if (c.get() != o->transform_) batch.push_back(c.get());
    if (buildDepth_ > 0) {
        buildBatch_.insert(buildBatch_.end(), batch.begin(), batch.end());
        return;
    }
    Awaken(batch);
}

void Engine::OnEnabledChanged(Component& c) {
    // A component that has not awoken needs nothing now: Awaken reads enabled_ when its turn
    // comes.
    if (!c.owner_->activeInHierarchy_ || c.torn_ || !c.awoken_) return;
    if (c.enabled_) Enable(c);
    else Disable(c);
}

// --- Destroy ---------------------------------------------------------------------------------------------

void Engine::Destroy(SceneObject& object, float delay) {
    // A delayed destroy keeps a handle and not a pointer, since the object may be gone by then:
    // asked at time 3 with a delay of 2, it is looked up at 5. Without a delay the object is
    // queued once, however often this is called, and lives on until the next Flush.
    if (delay > 0) {
        delayed_.push_back({object.handle(), Time::timeAsDouble() + delay});
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.push_back(&object);
}

void Engine::Destroy(Component& component, float delay) {
    // The transform carries the hierarchy links, and its torn_ mark stands for the whole object in
    // Flush, so it must last as long as the object does.
    if (&component == component.owner_->transform_) {
        Log::Error("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    if (delay > 0) {
        delayed_.push_back({component.handle(), Time::timeAsDouble() + delay});
        return;
    }
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    componentDestroyQueue_.push_back(&component);
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    // A scene load looks at persistent_ on roots alone; a child would go down with its parent
    // whatever its mark says.
    if (object.transform_->parent_) object.transform_->SetParent(nullptr, true);
    object.persistent_ = true;
}

// Runs the last steps and sets the marks but frees nothing; Flush does that once the lists hold no
// pointers to the subtree.
void Engine::TearDown(SceneObject& root) {
    Borrowed<SceneObject*> borrowed(spareSubtree_);
    std::vector<SceneObject*>& subtree = borrowed.list;
    CollectSubtree(root, subtree);
    // Children first; each object's disable steps, then its destroy steps.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        o->destroyPending_ = true;
        for (auto& c : o->components_) {
            if (c->torn_) continue;
            Disable(*c);
        }
        for (auto& c : o->components_) {
            if (c->torn_) continue;
            c->torn_ = true;
            RoutineScheduler::Get().StopOwnedBy(c.get());
            // Destroy steps pair with awake steps: a component whose object was never activated
            // goes without one. The transform is left out by name because it counts as awake from
            // birth.
            if (c->awoken_ && c.get() != o->transform_) c->OnDestroy();
        }
    }
}

void Engine::Flush() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    Borrowed<SceneObject*> borrowedObjects(spareTornObjects_);
    Borrowed<Component*> borrowedComponents(spareTornComponents_);
    std::vector<SceneObject*>& tornObjects = borrowedObjects.list;
    std::vector<Component*>& tornComponents = borrowedComponents.list;
    // Destroy steps may destroy more: keep going until the queues are empty.
    for (int round = 0; round < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        Borrowed<Component*> borrowedComps(spareComponentRound_);
        std::vector<Component*>& comps = borrowedComps.list;
        // Swapping the queue out lets destroy steps queue more for the next round without touching
        // the list being walked. The limit of 64 rounds ends a chain in which each destroy step
        // asks for another; what is left waits for the next Flush.
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            if (c->torn_) continue;
            Disable(*c);
            c->torn_ = true;
            RoutineScheduler::Get().StopOwnedBy(c);
            if (c->awoken_) c->OnDestroy();
            tornComponents.push_back(c);
        }
        Borrowed<SceneObject*> borrowedObjs(spareObjectRound_);
        std::vector<SceneObject*>& objs = borrowedObjs.list;
        objs.swap(destroyQueue_);
        for (SceneObject* o : objs) {
            if (o->transform_->torn_) continue;  // went with an ancestor
            TearDown(*o);
            tornObjects.push_back(o);
        }
    }
    // Nothing refers to torn components from the frame lists any more.
    auto torn = [](Component* c) { return c->torn_; };
    EraseIf(updateList_, torn);
    EraseIf(fixedList_, torn);
    EraseIf(lateList_, torn);
    EraseIf(pendingStart_, torn);
    EraseIf(buildBatch_, torn);
    // Components destroyed on their own leave their objects now.
    for (Component* c : tornComponents) {
        if (c->owner_->transform_->torn_) continue;  // the whole object goes below
        auto& list = c->owner_->components_;
        // Erasing the owning pointer deletes the component, which is why the frame lists were
        // cleaned first.
        list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
    if (tornObjects.empty()) return;
    // A parent that lives on would otherwise keep a freed transform among its children.
    for (SceneObject* root : tornObjects) root->transform_->DetachFromParent();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](SceneObject* o) { return o->transform_->torn_; }),
                   objects_.end());
    // Free children before parents is not needed: the hierarchy inside a torn subtree is dropped as a whole.
    for (auto& o : owned_)
        if (o->transform_->torn_) {
            o->transform_->parent_ = nullptr;
            o->transform_->children_.clear();
        }
    // The memory of the torn objects goes here, after objects_ has dropped them and their links to
    // each other are cut.
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](auto& o) { return o->transform_->torn_; }),
                 owned_.end());
}

// --- Scenes ----------------------------------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, std::string name, std::function<void()> build) {
    // A plain builder becomes a list of one step. The lambda keeps the builder and hands out a
    // copy each time, so the scene can be loaded again.
    RegisterSteppedScene(buildIndex, std::move(name), [build = std::move(build)] { return SceneSteps{build}; });
}

void Engine::RegisterSteppedScene(int buildIndex, std::string name, std::function<SceneSteps()> steps) {
    // An index that is already registered gets the new name and steps in place, so each index
    // occurs once in the list.
    for (auto& s : scenes_)
        if (s.index == buildIndex) {
            s.name = std::move(name);
            s.steps = std::move(steps);
            return;
        }
    scenes_.push_back({buildIndex, std::move(name), std::move(steps)});
}

bool Engine::HasScene(int buildIndex) const {
    for (auto& s : scenes_)
        if (s.index == buildIndex) return true;
    return false;
}

const std::string& Engine::activeSceneName() const {
    static const std::string none;
    for (auto& s : scenes_)
        if (s.index == activeScene_) return s.name;
    return none;
}

void Engine::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // The last request made in a frame wins, and the scene running now finishes its frame first.
    pendingScene_ = buildIndex;
}

void Engine::LoadSceneNow(int buildIndex) { DoLoadScene(buildIndex); }

void Engine::DestroyAllNow() {
    // Queueing the roots is enough, as TearDown takes their children along. Destroy does not
    // change objects_, so the walk over it holds.
    for (SceneObject* o : objects_)
        if (!o->transform_->parent_) Destroy(*o);
    delayed_.clear();
    Flush();
}

void Engine::DoLoadScene(int buildIndex) {
    if (BeginSceneLoad(buildIndex)) FinishSceneLoad();
}

bool Engine::BeginSceneLoad(int buildIndex) {
    // A load still under way is completed first, which closes its build. An unknown index is then
    // refused before anything of the present scene is torn down.
    FinishSceneLoad();
    const Scene* scene = nullptr;
    for (auto& s : scenes_)
        if (s.index == buildIndex) scene = &s;
    if (!scene) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    auto steps = scene->steps;  // a step may register scenes
    for (SceneObject* o : objects_)
        if (!o->transform_->parent_ && !o->persistent_) Destroy(*o);
    delayed_.clear();
    Flush();
    // Changed after the Flush, so the old scene's destroy steps still see their own scene as the
    // active one.
    activeScene_ = buildIndex;
    loadSteps_ = steps();
    loadNext_ = 0;
    loading_ = true;
    BeginBuild();
    return true;
}

bool Engine::ContinueSceneLoad() {
    if (!loading_) return true;
    // Three steps take four calls: the first three run one step each and return false, the fourth
    // closes the build and returns true. loadNext_ moves on before the step runs, so a load asked
    // for inside it finishes the remaining steps without repeating this one.
    if (loadNext_ < loadSteps_.size()) {
        // Moved out first: a step may register scenes or ask for another load.
        std::function<void()> step = std::move(loadSteps_[loadNext_++]);
        step();
        return false;
    }
    // Cleared before EndBuild, so an awake step that loads another scene does not find this load
    // still open and end it a second time.
    loading_ = false;
    loadSteps_.clear();
    EndBuild();
    if (sceneLoadedHook_) sceneLoadedHook_(activeScene_);
    EventBus<SceneLoaded>::Trigger(SceneLoaded{activeScene_});
    return true;
}

void Engine::FinishSceneLoad() {
    while (!ContinueSceneLoad()) {
    }
}

size_t Engine::LiveComponentCount() const {
    size_t n = 0;
    // Transforms count too, so a bare object adds one.
    for (SceneObject* o : objects_) n += o->components_.size();
    return n;
}

// --- Free functions --------------------------------------------------------------------------------------

SceneObject& CreateObject(std::string name, Transform* parent) {
    return Engine::Get().CreateObject(std::move(name), parent);
}

namespace {
SceneObject* Build(const Prefab& prefab, Transform* parent, const Vec3* position, const Quat* rotation) {
    const PrefabDef* def = prefab.def();
    if (!def) {
        Log::Error("Instantiate: the template is empty");
        return nullptr;
    }
    Engine& engine = Engine::Get();
    // Held open until the object is placed and filled, so that awake steps see it complete. Inside
    // a larger build they wait for that one to end as well.
    engine.BeginBuild();
    SceneObject& root = engine.CreateObject(def->name, parent);
    root.transform().SetLocalPosition(def->position);
    root.transform().SetLocalRotation(def->rotation);
    root.transform().SetLocalScale(def->scale);
    // A position or rotation given by the caller is set after the template's local values and
    // replaces them; the scale is the template's either way.
    if (position) root.transform().SetPosition(*position);
    if (rotation) root.transform().SetRotation(*rotation);
    // Remembered on the root so that the object can later serve as the original for another
    // Instantiate.
    Engine::SetPrefab(root, prefab);
    if (def->build) def->build(root);
    engine.EndBuild();
    return &root;
}
}  // namespace

void Engine::SetPrefab(SceneObject& object, const Prefab& prefab) { object.prefab_ = prefab; }

SceneObject* Instantiate(const Prefab& prefab) { return Build(prefab, nullptr, nullptr, nullptr); }
SceneObject* Instantiate(const Prefab& prefab, Transform* parent) { return Build(prefab, parent, nullptr, nullptr); }
SceneObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
    return Build(prefab, parent, &position, &rotation);
}

// Builds afresh from the template: changes made to the original since then, its parent and its
// present place are not copied.
SceneObject* Instantiate(const SceneObject& original) {
    if (!original.prefab()) {
        Log::Error("Instantiate: '" + original.name() + "' was not built from a template");
        return nullptr;
    }
    return Build(original.prefab(), nullptr, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    if (!original.prefab()) {
        Log::Error("Instantiate: '" + original.name() + "' was not built from a template");
        return nullptr;
    }
    return Build(original.prefab(), parent, &position, &rotation);
}

SceneObject* FindWithTag(const std::string& tag) {
    for (SceneObject* o : Engine::Get().objects())
        if (o->activeInHierarchy() && o->CompareTag(tag)) return o;
    return nullptr;
}

// The result is a separate list, so a caller may create objects while walking it, which would
// disturb a walk over objects() itself.
std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : Engine::Get().objects())
        if (o->activeInHierarchy() && o->CompareTag(tag)) out.push_back(o);
    return out;
}

// Names need not be unique: the oldest active object with this name is returned. The search walks
// the whole list when there is no match.
SceneObject* FindObject(const std::string& name) {
    for (SceneObject* o : Engine::Get().objects())
        if (o->activeInHierarchy() && o->name() == name) return o;
    return nullptr;
}

}  // namespace engine

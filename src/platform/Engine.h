#pragma once
// The engine: owns every scene object, runs the frame (Engine::Tick is the one place where the frame order
// is written down), loads scenes and flushes the destroy queue.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace engine {

class Engine {
public:
    static Engine& Get();
    // Tears everything down (objects without their destroy steps, routines, tweens, delayed destroys),
    // forgets the registered scenes and resets time. Tests start from here.
    static void Reset();

    // One frame of `frameDeltaSeconds` real time (clamped to [0, 0.1], 0 when not finite).
    void Tick(float frameDeltaSeconds);

    // Objects. A new object is active, at the origin, a root unless given a parent.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(SceneObject& object, float delaySeconds = 0);
    void Destroy(Component& component, float delaySeconds = 0);
    void DontDestroyOnLoad(SceneObject& object);  // also makes it a root
    // Destroys every object at once, those kept across scene loads too, with their destroy steps (what a
    // program does before it ends or starts again, so that components let go of outside services).
    void DestroyAllNow();

    // Objects built together (a scene, a template) get their awake steps only once the whole build is done.
    void BeginBuild();
    void EndBuild();

    // Scenes by build index; LoadScene takes effect at the end of the frame.
    void RegisterScene(int buildIndex, std::string name, std::function<void()> build);
    // A scene built in ordered steps, all inside one build (so every awake step still runs after the last
    // one): `steps` hands out a fresh list for each load. Loaded with LoadScene or LoadSceneNow they run
    // back to back, as one builder would.
    using SceneSteps = std::vector<std::function<void()>>;
    void RegisterSteppedScene(int buildIndex, std::string name, std::function<SceneSteps()> steps);
    void LoadScene(int buildIndex);
    void LoadSceneNow(int buildIndex);  // start-up and tests: load at once
    // A load spread over a program's start-up frames: BeginSceneLoad tears the old scene down and takes the
    // new one's steps; each ContinueSceneLoad runs the next step, and the call after the last step ends the
    // build (the awake and enable steps) and reports the load, returning true. Nothing ticks in between, so
    // what the scene sees is the same as a load at once; a frame or another load while one is under way
    // finishes it first. False, with one log line, when there is no such scene.
    bool BeginSceneLoad(int buildIndex);
    bool ContinueSceneLoad();
    bool sceneLoadUnderWay() const { return loading_; }
    int activeSceneIndex() const { return activeScene_; }
    const std::string& activeSceneName() const;
    bool HasScene(int buildIndex) const;

    const std::vector<SceneObject*>& objects() const { return objects_; }  // creation order, incl. inactive
    size_t LiveObjectCount() const { return objects_.size(); }
    size_t LiveComponentCount() const;

    // Frame step 8: the presentation layer installs its renderer here (nothing is drawn headless).
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Frame step 8, after rendering: the sound device advances by the frame's real time.
    void SetAudioHook(std::function<void(float)> hook) { audioHook_ = std::move(hook); }
    // Frame step 7, after LateUpdate: the camera brain picks and blends the live camera.
    void SetCameraHook(std::function<void()> hook) { cameraHook_ = std::move(hook); }
    // Frame step 3: the physics step with its contact callbacks (after FixedUpdate).
    void SetPhysicsHook(std::function<void(float)> hook) { physicsHook_ = std::move(hook); }
    // Frame step 1: the input snapshot.
    void SetInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }
    // Called after every scene load, once the awake steps ran (the one hook of the program; components
    // listen for SceneLoaded on the event bus instead, platform/SceneLoaded.h).
    void SetSceneLoadedHook(std::function<void(int)> hook) { sceneLoadedHook_ = std::move(hook); }

    // Engine-internal, for SceneObject and Component.
    void OnComponentAttached(Component& c);
    void OnActivityChanged(SceneObject& object, bool wasActive);
    void OnEnabledChanged(Component& c);
    static void SetPrefab(SceneObject& object, const Prefab& prefab);

private:
    Engine();
    void RunStarts();
    void RunFixedSteps(float scaledDelta);
    template <typename Step>
    void RunList(std::vector<Component*>& list, Step step, bool Component::*skipFlag);
    void Awaken(std::vector<Component*>& batch);
    void Enable(Component& c);
    void Disable(Component& c);
    void Flush();
    void TearDown(SceneObject& object);
    void DoLoadScene(int buildIndex);
    void FinishSceneLoad();
    void RemoveTorn();
    void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out);

    // Reused buffers for activity changes, one set per nesting level (an enable step may activate more),
    // so that switching pooled objects on and off allocates nothing once warm.
    struct Scratch {
        std::vector<SceneObject*> subtree, changed;
        std::vector<Component*> batch;
    };
    Scratch& AcquireScratch();
    std::vector<std::unique_ptr<Scratch>> scratch_;
    size_t scratchDepth_ = 0;

    // Spare storage for the lists of the start, build and destroy steps (see Borrowed in Engine.cpp), so
    // that starting, building and destroying objects allocates nothing for the bookkeeping once warm.
    std::vector<Component*> spareStartBatch_, spareStarted_, spareBuildBatch_, spareTornComponents_, spareComponentRound_;
    std::vector<SceneObject*> spareTornObjects_, spareObjectRound_, spareSubtree_;

    struct Scene {
        int index;
        std::string name;
        std::function<SceneSteps()> steps;
    };
    struct DelayedDestroy {
        HandleTable::Handle target;
        double due;
    };

    std::vector<SceneObject*> objects_;
    std::vector<std::unique_ptr<SceneObject>> owned_;
    std::vector<Component*> updateList_, fixedList_, lateList_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> buildBatch_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<Scene> scenes_;
    int buildDepth_ = 0;
    int pendingScene_ = -1;
    int activeScene_ = -1;
    SceneSteps loadSteps_;  // the steps of the load under way, and the next one to run
    size_t loadNext_ = 0;
    bool loading_ = false;
    uint64_t nextSeq_ = 1;
    double fixedAccumulator_ = 0;
    bool listsDirty_ = false;
    std::function<void()> renderHook_, cameraHook_, inputHook_;
    std::function<void(float)> physicsHook_, audioHook_;
    std::function<void(int)> sceneLoadedHook_;
};

// Free functions in the spirit of the game code's calls.
SceneObject* Instantiate(const Prefab& prefab);
SceneObject* Instantiate(const Prefab& prefab, Transform* parent);  // local values of the template
SceneObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
// Another copy of the template `original` was built from (an error and nullptr if it has none).
SceneObject* Instantiate(const SceneObject& original);
SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);

template <typename T, typename... Args>
T* InstantiateAs(Args&&... args) {
    SceneObject* o = Instantiate(std::forward<Args>(args)...);
    return o ? o->GetComponent<T>() : nullptr;
}

inline void Destroy(SceneObject& object, float delay = 0) { Engine::Get().Destroy(object, delay); }
inline void Destroy(SceneObject* object, float delay = 0) {
    if (object) Engine::Get().Destroy(*object, delay);
}
inline void Destroy(Component& component, float delay = 0) { Engine::Get().Destroy(component, delay); }
inline void DontDestroyOnLoad(SceneObject& object) { Engine::Get().DontDestroyOnLoad(object); }
inline void LoadScene(int buildIndex) { Engine::Get().LoadScene(buildIndex); }
SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

// Look-ups, in creation order. Active objects only, unless includeInactive.
SceneObject* FindWithTag(const std::string& tag);
std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag);
SceneObject* FindObject(const std::string& name);

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    for (SceneObject* o : Engine::Get().objects()) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (SceneObject* o : Engine::Get().objects()) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (T* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

}  // namespace engine

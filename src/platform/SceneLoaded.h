#pragma once
// Published on EventBus<SceneLoaded> after every scene load (LoadScene and LoadSceneNow), once the new
// scene's awake and enable steps ran and before any of its start steps. Components that outlive the
// scene (persistent ones) listen for it to reset what belongs to one level.
namespace engine {

struct SceneLoaded {
    int buildIndex;  // the scene just loaded
};

}  // namespace engine

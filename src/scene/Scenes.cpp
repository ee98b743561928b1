#include "scene/Scenes.h"

#include "platform/Engine.h"
#include "scene/GameScene.h"
#if !defined(__EMSCRIPTEN__)
#include "scene/ShowcaseScene.h"
#endif

namespace scene {

void RegisterScenes() {
    engine::Engine& engine = engine::Engine::Get();
    engine.RegisterSteppedScene(0, "Game", GameSceneSteps);
    // The engine's showcase is the benchmarks' and the desktop's yardstick; a phone never loads it, so the
    // web program leaves it out (its code is part of the first download).
#if !defined(__EMSCRIPTEN__)
    engine.RegisterScene(1, "Showcase", BuildShowcaseScene);
#endif
}

}  // namespace scene

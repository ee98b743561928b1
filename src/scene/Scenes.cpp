#include "scene/Scenes.h"

#include "platform/Engine.h"
#include "scene/GameScene.h"
#include "scene/ShowcaseScene.h"

namespace scene {

void RegisterScenes() {
    engine::Engine& engine = engine::Engine::Get();
    engine.RegisterSteppedScene(0, "Game", GameSceneSteps);
    engine.RegisterScene(1, "Showcase", BuildShowcaseScene);
}

}  // namespace scene

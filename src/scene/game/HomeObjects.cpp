// The home phase's objects: for now the home controller on the gang's root, which the gang hands each new
// leader bike to at the level start.
#include "game/LevelManager.h"
#include "gang/PlayerController.h"
#include "home/PlayerHomeController.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "scene/game/SceneParts.h"

namespace scene::game {
using namespace engine;

void BuildHome(SceneObject& gangRoot) {
    auto& home = gangRoot.AddComponent<PlayerHomeController>();
    home.playerController = Ref<PlayerController>(gangRoot.GetComponent<PlayerController>());
    if (LevelManager* level = FindObjectOfType<LevelManager>()) level->playerHomeController = Ref<PlayerHomeController>(home);
}

}  // namespace scene::game

#include "scene/GameScene.h"

#include "scene/game/SceneParts.h"

namespace scene {

// In creation order: what an object refers to is built before it (see scene/game/SceneParts.h).
void BuildGameScene() {
    using namespace game;
    BuildLights();
    BuildGameManager();
    BuildShop();
    BuildEffectPools();
    engine::SceneObject& gang = BuildGang();
    engine::VirtualCamera& runCamera = BuildCameras(gang);
    TrackObjects track = BuildTrack();
    BuildLevelManager(gang, runCamera, track);
    BuildScenery(track);
    BuildEnemyGang(track);
    BuildScreens(gang);
    BuildAudio(gang);
    BuildSettingsWindow();
    BuildShopScreens();
    BuildHouseAdScreen();  // last on the canvas: it covers every screen
    BuildCameraRig(runCamera, gang);
    BuildHome(gang);
    BuildServices();
}

}  // namespace scene

#include "scene/GameScene.h"

#include <memory>
#include <utility>

#include "platform/camera/VirtualCamera.h"
#include "scene/art/SoundArt.h"
#include "scene/game/SceneParts.h"

namespace scene {

// In creation order: what an object refers to is built before it (see scene/game/SceneParts.h). The
// objects that later steps wire to are handed on through `built`.
engine::Engine::SceneSteps GameSceneSteps() {
    using namespace game;
    struct Built {
        engine::Ref<engine::SceneObject> gang;
        engine::Ref<engine::VirtualCamera> runCamera;
        TrackObjects track;
    };
    auto built = std::make_shared<Built>();
    engine::Engine::SceneSteps steps = {
        [] {
            BuildLights();
            BuildGameManager();
        },
        [] { BuildShop(); },
        [] { BuildEffectPools(); },
        [built] {
            engine::SceneObject& gang = BuildGang();
            built->gang = engine::Ref<engine::SceneObject>(gang);
            built->runCamera = engine::Ref<engine::VirtualCamera>(BuildCameras(gang));
        },
        [built] { built->track = BuildTrack(); },
        [built] { BuildLevelManager(*built->gang, *built->runCamera, built->track); },
    };
    auto append = [&steps](engine::Engine::SceneSteps more) {
        for (auto& step : more) steps.push_back(std::move(step));
    };
    // The scenery is the largest part: it comes in a few steps of its own.
    append(ScenerySteps(std::shared_ptr<const TrackObjects>(built, &built->track)));
    append({
        [built] { BuildEnemyGang(built->track); },
        [built] { BuildScreens(*built->gang); },
    });
    // The sounds are rendered once for the whole run, in short steps of their own, before the audio
    // manager picks them up.
    append(art::SoundSteps());
    append({
        [built] { BuildAudio(*built->gang); },
        [] { BuildSettingsWindow(); },
        [] { BuildShopScreens(); },
        [] { BuildHouseAdScreen(); },  // last on the canvas: it covers every screen
        [built] { BuildCameraRig(*built->runCamera, *built->gang); },
        [built] { BuildHome(*built->gang); },
        [] { BuildServices(); },
    });
    return steps;
}

void HandOutLaterSounds() { game::HandOutSounds(); }

}  // namespace scene

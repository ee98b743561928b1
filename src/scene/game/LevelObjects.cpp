// The game state and the level manager: what the level lays out, where, and from which templates.
#include "game/GameManager.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/PlayerController.h"
#include "hazards/FinishLine.h"
#include "platform/Engine.h"
#include "platform/camera/VirtualCamera.h"
#include "scene/game/SceneParts.h"
#include "ui/TrackProgress.h"

namespace scene::game {
using namespace engine;

void BuildGameManager() { CreateObject("GameManager").AddComponent<GameManager>(); }

void BuildLevelManager(SceneObject& gangRoot, VirtualCamera& runCamera, const TrackObjects& track) {
    auto& level = CreateObject("LevelManager").AddComponent<LevelManager>();
    level.playerController = Ref<PlayerController>(gangRoot.GetComponent<PlayerController>());
    level.virtualCamera = Ref<VirtualCamera>(runCamera);
    level.finishLine = track.finishLine;
    level.enviromentHolder = track.environment;
    level.startPoint = track.start;
    level.endPoint = track.end;
    AddGangTemplates(level);
    AddTrackTemplates(level);

    // The HUD's progress bar follows the ride from the layout's start to the end line.
    auto& progress = CreateObject("Track progress").AddComponent<TrackProgress>();
    progress.gang = level.playerController;
    progress.from = Ref<Transform>(track.start->transform());
    if (SceneObject* endLine = FindWithTag(GameTags::end)) progress.to = Ref<Transform>(endLine->transform());
    else progress.to = Ref<Transform>(track.end->transform());
}

}  // namespace scene::game

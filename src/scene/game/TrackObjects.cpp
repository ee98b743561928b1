// The track: start and end points of the layout, the end line and the finish line past it, the road and
// the roadside scenery; and the level's obstacle, gate and cash templates.
#include <string>

#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "hazards/FinishLine.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "scene/art/LineArt.h"
#include "scene/art/ObstacleArt.h"
#include "scene/art/PickupArt.h"
#include "scene/art/PropArt.h"
#include "scene/art/TrackArt.h"
#include "scene/game/SceneParts.h"

namespace scene::game {
using namespace engine;

namespace {

// The gang starts at z 0; the layout runs from the start point to the end point.
constexpr float kTrackStart = 40;
constexpr float kTrackEnd = 360;
constexpr float kTrackLength = 520;  // road and ground reach past the finish

Prefab GatePrefab(art::GateKind kind, const std::string& tag, const std::string& text, bool good) {
    return LookPrefab(std::string("Gate ") + text, tag, {0, 0, 0}, [kind, text, good](SceneObject& root) {
        art::GateLook look = art::BuildGate(root, kind);
        art::SetGateValue(look, text, good);
    });
}

}  // namespace

TrackObjects BuildTrack() {
    SceneObject& track = CreateObject("Level");
    SceneObject& environment = CreateObject("Environment", &track.transform());
    SceneObject& start = CreateObject("Start point", &track.transform());
    start.transform().SetPosition({0, 0, kTrackStart});
    SceneObject& end = CreateObject("End point", &track.transform());
    end.transform().SetPosition({0, 0, kTrackEnd});

    SceneObject& endLine = CreateObject("End line", &track.transform());
    endLine.transform().SetPosition({0, 0, kTrackEnd + 25});
    endLine.SetTag(GameTags::end);
    art::BuildEndLine(endLine, art::kRoadWidth);
    SceneObject& finish = CreateObject("Finish line", &track.transform());
    finish.transform().SetPosition({0, 0, kTrackEnd + 70});
    art::FinishLineLook finishLook = art::BuildFinishLine(finish, art::kRoadWidth);
    auto& finishLine = finish.AddComponent<FinishLine>();
    finishLine.lineHolder = finishLook.lineHolder;
    finishLine.endPlusPoints = finishLook.endPlusPoints;
    return {track, environment, start, end, finishLine};
}

void BuildScenery(const TrackObjects& track) {
    SceneObject& scenery = CreateObject("Scenery", &track.root->transform());
    art::BuildTrack(scenery, kTrackLength);
    art::BuildRoadside(scenery, kTrackLength, art::kRoadWidth, 7);
}

void AddTrackTemplates(LevelManager& level) {
    for (int k = 0; k < art::kSideObstacleKindCount; ++k)
        level.obstacles.push_back(LookPrefab("Side obstacle", GameTags::obstacle, {0, 0, 0}, [k](SceneObject& root) {
            art::BuildSideObstacle(root, art::SideObstacleKind(k));
        }));
    // Aligned obstacles carry their lane in the template: one across the left half, one across the right.
    level.alignedObstacles.push_back(LookPrefab("Barrier", GameTags::obstacle, {-8, 0, 0}, [](SceneObject& root) {
        art::BuildAlignedObstacle(root, art::AlignedObstacleKind::Barrier, 14);
    }));
    level.alignedObstacles.push_back(LookPrefab("Spike strip", GameTags::obstacle, {8, 0, 0}, [](SceneObject& root) {
        art::BuildAlignedObstacle(root, art::AlignedObstacleKind::SpikeStrip, 14);
    }));
    level.gatesPrefabs.push_back(GatePrefab(art::GateKind::Bikes, GameTags::gangGate, "+5", true));
    level.gatesPrefabs.push_back(GatePrefab(art::GateKind::Coins, GameTags::multiplier, "x2", true));
    level.cashCollectable = LookPrefab("Cash", GameTags::cash, {0, 0, 0}, [](SceneObject& root) {
        art::BuildCash(root);
        auto& box = root.AddComponent<BoxCollider>();  // any gang bike riding through takes it
        box.isTrigger = true;
        box.size = {2, 3, 2};
    });
}

}  // namespace scene::game

// The track: start and end points of the layout, the end line and the finish line past it, the road and
// the roadside scenery; and the level's obstacle, hazard, gate and cash templates, each with the trigger
// the gang's bikes run into.
#include <memory>
#include <string>

#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Charcter_OnBike.h"
#include "hazards/FinishLine.h"
#include "hazards/Gate.h"
#include "hazards/Hammer_Obstacle.h"
#include "hazards/MovingEnemy.h"
#include "hazards/Obstacle.h"
#include "hazards/SwitchableGates.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "scene/art/ArtMaterials.h"
#include "scene/art/LineArt.h"
#include "scene/art/ObstacleArt.h"
#include "scene/art/PickupArt.h"
#include "scene/art/PropArt.h"
#include "scene/art/RiderSeat.h"
#include "scene/art/TrackArt.h"
#include "scene/art/TrackTreadmill.h"
#include "scene/game/SceneParts.h"

namespace scene::game {
using namespace engine;

namespace {

// The gang starts at z 0; the layout runs from the start point to the end point.
constexpr float kTrackStart = 40;
constexpr float kTrackEnd = 360;
// The end line a little past the layout's end, and the finish line far enough beyond it that the enemy
// gang (which sets off at the end line and rides in to the finish line in 5 s) is there before the gang
// at cruising speed (16 u/s): the gangs meet at the finish, and the survivors ride on across it to the
// multiplier points.
constexpr float kEndLineZ = kTrackEnd + 25;
constexpr float kFinishLineZ = kEndLineZ + 85;
// The built road and scenery reach past the enemy gang's last copy (see EnemyObjects.cpp); beyond them
// tiles of road keep leapfrogging ahead of the camera.
constexpr float kTrackLength = 18 * art::kTrackTile;
constexpr float kRoadBehind = 2 * art::kTrackTile;
constexpr float kTreadmillTile = 4 * art::kTrackTile;
constexpr int kTreadmillTiles = 3;

// A trigger box (local units) on `object`, the shape a bike's own trigger runs into.
void AddTrigger(SceneObject& object, Vec3 center, Vec3 size) {
    auto& box = object.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = center;
    box.size = size;
}

// One gate standing on its root: its tag is its kind, its Gate the value the shown text is made from.
void BuildGateWithValue(SceneObject& root, art::GateKind kind, float value, float width) {
    root.SetTag(kind == art::GateKind::Bikes ? GameTags::gangGate : GameTags::multiplier);
    root.AddComponent<Gate>().value = value;
    art::GateLook look = art::BuildGate(root, kind, width);
    const int change = kind == art::GateKind::Bikes ? Gate::BikesChange(value) : Gate::CashChange(value);
    art::SetGateValue(look, Gate::ShownText(change), change > 0);
    AddTrigger(root, {0, 2, 0}, {width, 4, 1});
}

Prefab GatePrefab(art::GateKind kind, float value) {
    const char* what = kind == art::GateKind::Bikes ? "Bike gate " : "Coin gate ";
    return Prefab(what + std::to_string(int(value)), [kind, value](SceneObject& root) { BuildGateWithValue(root, kind, value, 9); });
}

// A good gate and a bad one across the whole road, the good one left until the pair decides.
Prefab GatePairPrefab(art::GateKind kind, float good, float bad) {
    return Prefab("Gate pair", [kind, good, bad](SceneObject& root) {
        auto& pair = root.AddComponent<SwitchableGates>();
        SceneObject& goodGate = CreateObject("Good gate", &root.transform());
        goodGate.transform().SetLocalPosition({-7, 0, 0});
        BuildGateWithValue(goodGate, kind, good, 13);
        SceneObject& badGate = CreateObject("Bad gate", &root.transform());
        badGate.transform().SetLocalPosition({7, 0, 0});
        BuildGateWithValue(badGate, kind, bad, 13);
        pair.goodGate = Ref<SceneObject>(goodGate);
        pair.badGate = Ref<SceneObject>(badGate);
    });
}

Prefab ObstaclePrefab(const std::string& name, Vec3 lane, std::function<void(SceneObject&)> look, Vec3 size) {
    return LookPrefab(name, GameTags::obstacle, lane, [look, size](SceneObject& root) {
        look(root);
        root.AddComponent<Obstacle>();
        AddTrigger(root, {0, size.y * 0.5f, 0}, size);
    });
}

// A rival rider parked in a lane who charges the gang once it comes near.
Prefab MovingEnemyPrefab(Prefab rider) {
    return Prefab("Moving enemy", [rider](SceneObject& root) {
        root.SetTag(GameTags::movingEnemy);
        art::MotorParts parts = art::BuildMotor(root, art::MotorStyle::Dirt);
        art::PaintMotor(parts, art::Paint(0x34303f));
        SceneObject* seated = rider && parts.charcterPos ? Instantiate(rider, parts.charcterPos.get()) : nullptr;
        if (seated) root.AddComponent<art::RiderSeat>().rider = Ref<Charcter_OnBike>(seated->GetComponent<Charcter_OnBike>());
        auto& enemy = root.AddComponent<MovingEnemy>();
        enemy.speed = 20;
        enemy.detectRange = 45;  // the gang closes at 16 u/s: it sees the rearing before the charge
        AddTrigger(root, {0, 1, 0}, {1.4f, 2, 2.6f});
    });
}

// A hammer swinging across one half of the road from its gantry, at the lane the template gives.
Prefab HammerPrefab(float lane) {
    return LookPrefab("Hammer", GameTags::obstacle, {lane, 0, 0}, [](SceneObject& root) {
        art::HammerParts parts = art::BuildHammer(root, 12, 2);
        root.AddComponent<Obstacle>();
        auto& hammer = root.AddComponent<Hammer_Obstacle>();
        if (parts.smokePoint) hammer.smokePoint = Ref<SceneObject>(parts.smokePoint->sceneObject());
        // The head's trigger swings with it; the posts are solid too.
        if (Transform* head = parts.pivot ? parts.pivot->Find("Head") : nullptr) {
            head->sceneObject().SetTag(GameTags::obstacle);
            AddTrigger(head->sceneObject(), {0, -5, 0}, {2.2f, 2.6f, 2.6f});
        }
        for (float x : {-6.0f, 6.0f}) AddTrigger(root, {x, 1.5f, 0}, {1, 3, 1});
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
    endLine.transform().SetPosition({0, 0, kEndLineZ});
    endLine.SetTag(GameTags::end);
    art::BuildEndLine(endLine, art::kRoadWidth);
    AddTrigger(endLine, {0, 2, 0}, {art::kRoadWidth, 4, 1});
    SceneObject& finish = CreateObject("Finish line", &track.transform());
    finish.transform().SetPosition({0, 0, kFinishLineZ});
    art::FinishLineLook finishLook = art::BuildFinishLine(finish, art::kRoadWidth);
    // The arch and its band come up once the fight is won; the multiplier points are there all along.
    if (finishLook.lineHolder) finishLook.lineHolder->SetActive(false);
    auto& finishLine = finish.AddComponent<FinishLine>();
    finishLine.lineHolder = finishLook.lineHolder;
    finishLine.endPlusPoints = finishLook.endPlusPoints;
    return {track, environment, start, end, finishLine};
}

std::vector<std::function<void()>> ScenerySteps(std::shared_ptr<const TrackObjects> track) {
    auto scenery = std::make_shared<Ref<SceneObject>>();
    std::vector<std::function<void()>> steps;
    steps.push_back([track, scenery] {
        // The road starts two tiles behind the start line, so the portrait view never shows its end behind
        // the gang; it still ends where the tiles beyond take over.
        SceneObject& root = CreateObject("Scenery", &track->root->transform());
        root.transform().SetLocalPosition({0, 0, -kRoadBehind});
        art::BuildTrack(root, kTrackLength + kRoadBehind);
        // Lamps, fences and signs here; the trees and the rest come with the level's look.
        art::BuildRoadside(root, kTrackLength + kRoadBehind, art::kRoadWidth, 7, 3.5f, {.nearRow = false, .farRow = false});
        *scenery = Ref<SceneObject>(root);
    });
    for (auto& step : EnvironmentSteps(scenery, kTrackLength + kRoadBehind)) steps.push_back(std::move(step));
    steps.push_back([track] {
        SceneObject& beyond = CreateObject("Road beyond", &track->root->transform());
        art::BuildTrackTreadmill(beyond, kTrackLength, kTreadmillTile, kTreadmillTiles, art::kRoadWidth);
    });
    return steps;
}

void AddTrackTemplates(LevelManager& level) {
    for (int k = 0; k < art::kSideObstacleKindCount; ++k)
        level.obstacles.push_back(ObstaclePrefab("Side obstacle", {0, 0, 0}, [k](SceneObject& root) {
            art::BuildSideObstacle(root, art::SideObstacleKind(k));
        }, {2.6f, 2, 2.6f}));
    const Prefab rider = level.enemyAvatars.empty() ? Prefab() : level.enemyAvatars.front();
    level.obstacles.push_back(MovingEnemyPrefab(rider));
    // Aligned obstacles carry their lane in the template: one across the left half, one across the right.
    level.alignedObstacles.push_back(ObstaclePrefab("Barrier", {-8, 0, 0}, [](SceneObject& root) {
        art::BuildAlignedObstacle(root, art::AlignedObstacleKind::Barrier, 14);
    }, {14, 2, 1}));
    level.alignedObstacles.push_back(ObstaclePrefab("Spike strip", {8, 0, 0}, [](SceneObject& root) {
        art::BuildAlignedObstacle(root, art::AlignedObstacleKind::SpikeStrip, 14);
    }, {14, 0.6f, 1}));
    level.alignedObstacles.push_back(HammerPrefab(-7));
    level.alignedObstacles.push_back(HammerPrefab(7));
    level.gatesPrefabs.push_back(GatePrefab(art::GateKind::Bikes, 3));
    level.gatesPrefabs.push_back(GatePrefab(art::GateKind::Coins, 20));
    level.gatesPrefabs.push_back(GatePairPrefab(art::GateKind::Bikes, 4, -3));
    level.gatesPrefabs.push_back(GatePairPrefab(art::GateKind::Coins, 30, -20));
    level.cashCollectable = LookPrefab("Cash", GameTags::cash, {0, 0, 0}, [](SceneObject& root) {
        art::BuildCash(root);
        AddTrigger(root, {0, 0, 0}, {1.6f, 1.6f, 1.6f});
    });
}

}  // namespace scene::game

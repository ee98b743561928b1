#include "scene/GameScene.h"

#include <memory>
#include <string>
#include <vector>

#include "economy/ShopManager.h"
#include "effects/MyObjectPool.h"
#include "effects/Rotate.h"
#include "game/GameManager.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "gang/SpawnPosition_Bike.h"
#include "hazards/FinishLine.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/WorldText.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputDispatcher.h"
#include "platform/ui/Label.h"
#include "scene/RunStarter.h"
#include "scene/ServicesObjects.h"
#include "scene/art/EffectArt.h"
#include "scene/art/LineArt.h"
#include "scene/art/MotorArt.h"
#include "scene/art/ObstacleArt.h"
#include "scene/art/PickupArt.h"
#include "scene/art/PropArt.h"
#include "scene/art/RiderArt.h"
#include "scene/art/SoundArt.h"
#include "scene/art/TrackArt.h"
#include "ui/UI_Manager.h"

namespace scene {
namespace {
using namespace engine;

// The track: the gang starts at z 0; the layout runs from the start point to the end point.
constexpr float kTrackStart = 40;
constexpr float kTrackEnd = 360;
constexpr float kTrackLength = 520;  // road and ground reach past the finish
constexpr float kCruiseSpeed = 16;   // units per second: the run takes about 25 s
constexpr int kFormationPoints = 20;

const art::MotorStyle kMotorStyles[] = {art::MotorStyle::Sport, art::MotorStyle::Chopper, art::MotorStyle::Dirt,
                                        art::MotorStyle::Scooter, art::MotorStyle::Cruiser};

// Wires the Bike component to the parts of a built motor.
Bike& RigBike(SceneObject& root, const art::MotorParts& parts) {
    Bike& bike = root.AddComponent<Bike>();
    bike.steeringHolder = parts.steeringHolder;
    bike.bodyHolder = parts.bodyHolder;
    bike.charcterPos = parts.charcterPos;
    bike.engineSmoke = parts.engineSmoke;
    bike.engineSkideMarks = parts.engineSkideMarks;
    for (const Ref<Transform>& wheel : parts.wheels) {
        if (!wheel) continue;
        Rotate& spin = wheel->sceneObject().AddComponent<Rotate>();
        spin.axis = {1, 0, 0};
        spin.speed = 720;
        spin.SetEnabled(false);  // spinning once the run starts
        bike.wheelRotates.emplace_back(spin);
    }
    return bike;
}

// lookCount 1 for riders that never evolve (the followers waiting on the track): a third of the objects.
Prefab RiderPrefab(const art::RiderLook& look, int lookCount = art::kRiderLookCount) {
    return Prefab("Rider " + look.name, [look, lookCount](SceneObject& root) {
        root.SetTag(GameTags::charcter);
        art::RiderRig rig = art::BuildRider(root, look, lookCount);
        Charcter_OnBike& rider = root.AddComponent<Charcter_OnBike>();
        rider.isGirl = rig.isGirl;
        rider.evolveMeshes = rig.looks;
    });
}

Prefab MotorPrefab(art::MotorStyle style) {
    return Prefab(std::string("Motor ") + art::MotorStyleName(style), [style](SceneObject& root) {
        root.SetTag(GameTags::bike);
        art::MotorParts parts = art::BuildMotor(root, style);
        RigBike(root, parts);
    });
}

// A bike waiting on the track, with a follower riding it.
Prefab CollectMotorPrefab(art::MotorStyle style, std::vector<Prefab> riders) {
    return Prefab(std::string("Waiting ") + art::MotorStyleName(style), [style, riders](SceneObject& root) {
        root.SetTag(GameTags::collectBike);
        art::CollectableMotorParts parts = art::BuildCollectableMotor(root, style);
        Bike& bike = RigBike(root, parts.motor);
        if (!riders.empty() && parts.motor.charcterPos) {
            int pick = int(root.handle().index % riders.size());
            SceneObject* rider = Instantiate(riders[size_t(pick)], parts.motor.charcterPos.get());
            if (rider) {
                bike.charcter_OnBike = Ref<Charcter_OnBike>(rider->GetComponent<Charcter_OnBike>());
            }
        }
    });
}

Prefab LookPrefab(const std::string& name, const std::string& tag, Vec3 position,
                  std::function<void(SceneObject&)> look) {
    return Prefab(PrefabDef{name,
                            [tag, look](SceneObject& root) {
                                root.SetTag(tag);
                                look(root);
                            },
                            position});
}

Prefab SpawnPointPrefab(int count) {
    return Prefab("Bike spawn " + std::to_string(count), [count](SceneObject& root) {
        auto& spawn = root.AddComponent<SpawnPosition_Bike>();
        spawn.spawnPositions = art::BuildBikeSpawnPoint(root, count);
    });
}

Prefab GatePrefab(art::GateKind kind, const std::string& tag, const std::string& text, bool good) {
    return LookPrefab(std::string("Gate ") + text, tag, {0, 0, 0}, [kind, text, good](SceneObject& root) {
        art::GateLook look = art::BuildGate(root, kind);
        art::SetGateValue(look, text, good);
    });
}

void BuildLevelManager(SceneObject& gangRoot, VirtualCamera& runCamera) {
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

    auto& level = CreateObject("LevelManager").AddComponent<LevelManager>();
    level.playerController = Ref<PlayerController>(gangRoot.GetComponent<PlayerController>());
    level.virtualCamera = Ref<VirtualCamera>(runCamera);
    level.finishLine = Ref<FinishLine>(finishLine);
    level.enviromentHolder = Ref<SceneObject>(environment);
    level.startPoint = Ref<SceneObject>(start);
    level.endPoint = Ref<SceneObject>(end);

    for (int i = 0; i < art::kBikeColorCount; ++i)
        level.colorClasses.push_back({MaterialColors(i), art::BikeColor(i), art::BikeColorMaterial(i)});
    level.materialColors = MaterialColors::gray;

    std::vector<Prefab> playerRiders, followerRiders, enemyRiders;
    for (int i = 0; i < art::kPlayerAvatarCount; ++i) {
        playerRiders.push_back(RiderPrefab(art::PlayerAvatar(i)));
        followerRiders.push_back(RiderPrefab(art::PlayerAvatar(i), 1));
    }
    for (int i = 0; i < art::kEnemyAvatarCount; ++i) enemyRiders.push_back(RiderPrefab(art::EnemyAvatar(i)));
    auto data = std::make_shared<PlayerData>();
    data->playerAvatars = playerRiders;
    data->enemyAvatars = enemyRiders;
    for (art::MotorStyle style : kMotorStyles) {
        data->Motors.push_back(MotorPrefab(style));
        data->MotorCollects.push_back(CollectMotorPrefab(style, followerRiders));
    }
    level.gameData = data;
    level.enemyAvatars = enemyRiders;
    level.charctersBoysAnimators = art::RiderControllers(false);
    level.charctersGirlAnimators = art::RiderControllers(true);

    for (int count = 1; count <= 3; ++count) level.playerSpawnPositions.push_back(SpawnPointPrefab(count));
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
    level.cashCollectable = LookPrefab("Cash", GameTags::cash, {0, 0, 0}, [](SceneObject& root) { art::BuildCash(root); });

    // Scenery beside the road.
    SceneObject& scenery = CreateObject("Scenery", &track.transform());
    art::BuildTrack(scenery, kTrackLength);
    art::BuildRoadside(scenery, kTrackLength, art::kRoadWidth, 7);
}

void BuildShop() {
    auto& shop = CreateObject("ShopManager").AddComponent<ShopManager>();
    const char* keys[] = {"motorShop", "charShop", "enemyShop"};
    for (int s = 0; s < 3; ++s) {
        Shop entry;
        entry.shopSaveKey = keys[s];
        entry.shopType = ShopType(s);
        entry.shopData = std::make_shared<ShopData>();
        int items = s == 0 ? art::kMotorStyleCount : s == 1 ? art::kPlayerAvatarCount : art::kEnemyAvatarCount;
        for (int i = 0; i < items; ++i) {
            ShopItem item;
            item.name = s == 0 ? art::MotorStyleName(kMotorStyles[i]) : "Rider " + std::to_string(i + 1);
            item.price = i == 0 ? 0 : 500 * i;
            item.owned = i == 0;
            item.equiped = i == 0;
            entry.shopData->items.push_back(item);
        }
        shop.shops.push_back(entry);
    }
}

void BuildPools() {
    auto& pool = CreateObject("MyObjectPool").AddComponent<MyObjectPool>();
    for (int id = 0; id < art::kEffectKindCount; ++id) {
        Pool p;
        p.indexTag = id;
        p.size = 6;
        p.prefap = Prefab("Effect " + std::to_string(id), [id](SceneObject& root) {
            art::BuildEffect(root, art::EffectKind(id));
        });
        pool.pools.push_back(p);
    }
}

SceneObject& BuildGang() {
    SceneObject& root = CreateObject("Gang");
    root.SetTag(GameTags::playerTag);
    auto& gang = root.AddComponent<PlayerController>();
    gang.movingForwardSpeed = kCruiseSpeed;
    gang.smoothTime = 0.12f;
    gang.thresHoldScreenPos = 2;
    gang.ClamedDistance = {-14, 14};

    SceneObject& holder = CreateObject("playerHolder", &root.transform());
    SceneObject& follow = CreateObject("camFollowObjecct", &root.transform());
    SceneObject& points = CreateObject("pointsHolder", &holder.transform());
    // A wedge behind the leader: rows of 2, 3, 4, 5 and 5 bikes.
    const int rows[] = {1, 2, 3, 4, 5, 5};
    int made = 0;
    for (int r = 0; r < 6 && made < kFormationPoints; ++r)
        for (int i = 0; i < rows[r] && made < kFormationPoints; ++i, ++made) {
            SceneObject& p = CreateObject("Point " + std::to_string(made), &points.transform());
            float x = (float(i) - float(rows[r] - 1) * 0.5f) * 3.0f;
            p.transform().SetLocalPosition({x, 0, -3.2f * float(r)});
        }
    gang.playerHolder = Ref<Transform>(holder.transform());
    gang.camFollowObjecct = Ref<Transform>(follow.transform());
    gang.pointsHolder = Ref<Transform>(points.transform());

    // The scene's default bike: parked by the level start, which builds the equipped one in its place.
    SceneObject& defaultBike = CreateObject("Default bike", &holder.transform());
    art::MotorParts parts = art::BuildMotor(defaultBike, art::MotorStyle::Sport);
    gang.defaultBike = Ref<Bike>(RigBike(defaultBike, parts));
    gang.bikesCount = 1;

    SceneObject& label = CreateObject("Gang size", &holder.transform());
    label.transform().SetLocalPosition({0, 6.5f, 1});
    art::CountLabel look = art::BuildCountLabel(label);
    gang.bikesCountText = look.text;

    auto& engineSound = root.AddComponent<AudioSource>();
    engineSound.clip = art::MakeSound("Motor");
    engineSound.SetLoop(true);
    engineSound.SetVolume(0);
    gang.engineSound = Ref<AudioSource>(engineSound);

    SceneObject& evolve = CreateObject("Evolve effect", &holder.transform());
    gang.evovleVFX = Ref<ParticleSystem>(art::BuildEffect(evolve, art::EffectKind::PickupBurst));
    return root;
}

VirtualCamera& BuildCameras(SceneObject& gangRoot) {
    SceneObject& cameraObject = CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 60;
    camera.farClipPlane = 170;  // just past the fog's end: what the fog hides costs nothing to draw
    cameraObject.AddComponent<CameraBrain>().defaultBlend = 1;

    // The run camera: behind and above the gang, looking down the road, framed for a portrait phone.
    Transform& follow = gangRoot.transform().Find("camFollowObjecct") ? *gangRoot.transform().Find("camFollowObjecct")
                                                                      : gangRoot.transform();
    SceneObject& run = CreateObject("Run camera");
    auto& vcam = run.AddComponent<VirtualCamera>();
    vcam.priority = 10;
    vcam.follow = Ref<Transform>(follow);
    vcam.lookAt = Ref<Transform>(follow);
    vcam.followOffset = {0, 22, -24};
    vcam.followDamping = {0.35f, 0.5f, 0.2f};
    vcam.lookAtOffset = {0, 0, 14};
    vcam.lookAtDamping = 0.2f;
    vcam.lens.fieldOfView = 60;
    vcam.lens.farClipPlane = 170;
    vcam.AddNoise().amplitudeGain = 0;  // the level manager shakes it on hits
    run.transform().SetPosition(gangRoot.transform().position() + vcam.followOffset);
    return vcam;
}

void BuildHud(PlayerController& gang) {
    SceneObject& canvasObject = CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    CreateObject("EventSystem").AddComponent<InputDispatcher>();

    auto& ui = CreateObject("UI_Manager").AddComponent<UI_Manager>();
    SceneObject& levelText = CreateObject("Level number", &canvasObject.transform());
    auto& rect = levelText.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.sizeDelta = {700, 120};
    rect.SetAnchoredPosition({0, -140});
    auto& label = levelText.AddComponent<Label>();
    label.fontSize = 86;
    label.outlineWidth = 6;
    label.outlineColor = {0.1f, 0.12f, 0.2f, 0.9f};
    label.shadowOffset = {0, -6};
    ui.levelNumberText.emplace_back(label);

    SceneObject& hint = CreateObject("Tap to ride", &canvasObject.transform());
    auto& hintRect = hint.AddComponent<RectTransform>();
    hintRect.anchorMin = hintRect.anchorMax = {0.5f, 0};
    hintRect.sizeDelta = {900, 120};
    hintRect.SetAnchoredPosition({0, 420});
    auto& hintLabel = hint.AddComponent<Label>();
    hintLabel.SetText("TAP TO RIDE");
    hintLabel.fontSize = 80;
    hintLabel.color = art::BikeColor(5);
    hintLabel.outlineWidth = 6;
    hintLabel.outlineColor = {0.1f, 0.12f, 0.2f, 0.9f};

    auto& starter = CreateObject("Run starter").AddComponent<RunStarter>();
    starter.gang = Ref<PlayerController>(gang);
    starter.hint = Ref<SceneObject>(hint);
}
}  // namespace

void BuildGameScene() {
    art::ApplyRunEnvironment(0);
    SceneObject& sun = CreateObject("Sun");
    sun.transform().SetRotation(Euler(48, -35, 0));
    sun.AddComponent<Light>();

    CreateObject("GameManager").AddComponent<GameManager>();
    BuildShop();
    BuildPools();
    SceneObject& gangRoot = BuildGang();
    VirtualCamera& runCamera = BuildCameras(gangRoot);
    BuildLevelManager(gangRoot, runCamera);
    BuildHud(*gangRoot.GetComponent<PlayerController>());
    BuildServicesObjects(gangRoot, runCamera);  // camera rig, home controller, settings (scene/ServicesObjects.cpp)
}

}  // namespace scene

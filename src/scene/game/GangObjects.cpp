// The player's gang: the controller with its 20 formation points, the scene's default bike, the count label
// and the engine sound; and the gang's templates the level manager builds from (bike colours, riders,
// motors, bikes waiting on the track, bike spawn points).
#include <memory>
#include <string>
#include <vector>

#include "effects/Rotate.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "gang/SpawnPosition_Bike.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "scene/art/CountLabelArt.h"
#include "scene/art/EffectArt.h"
#include "scene/art/PickupArt.h"
#include "scene/art/RiderArt.h"
#include "scene/art/SoundArt.h"
#include "scene/game/SceneParts.h"

namespace scene::game {
using namespace engine;

namespace {

constexpr float kCruiseSpeed = 16;  // units per second: the run takes about 25 s
constexpr int kFormationPoints = 20;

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

Prefab SpawnPointPrefab(int count) {
    return Prefab("Bike spawn " + std::to_string(count), [count](SceneObject& root) {
        auto& spawn = root.AddComponent<SpawnPosition_Bike>();
        spawn.spawnPositions = art::BuildBikeSpawnPoint(root, count);
    });
}

}  // namespace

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
    engineSound.clip = art::MakeSound(GameTags::MotorSFX);
    engineSound.SetLoop(true);
    engineSound.SetVolume(0);
    gang.engineSound = Ref<AudioSource>(engineSound);

    SceneObject& evolve = CreateObject("Evolve effect", &holder.transform());
    gang.evovleVFX = Ref<ParticleSystem>(art::BuildEffect(evolve, art::EffectKind::PickupBurst));
    return root;
}

void AddGangTemplates(LevelManager& level) {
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
}

}  // namespace scene::game

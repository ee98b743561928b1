// The player's gang: the controller with its 20 formation points, the scene's default bike, the count label
// and the engine sound; the followers on foot who walk after the gang over the road; and the gang's
// templates the level manager builds from (bike colours, riders, motors, bikes waiting on the track, bike
// spawn points).
//
// Contacts: every bike carries a trigger box, and the gang's root carries a body, so a gang bike's box
// reports what it rides into (a waiting bike's box alone reports nothing: it belongs to no body until it
// joins and is parented under the gang).
#include <memory>
#include <string>
#include <vector>

#include "effects/Rotate.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/Follower.h"
#include "gang/PlayerController.h"
#include "gang/SpawnPosition_Bike.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/WalkableArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scene/art/CountLabelArt.h"
#include "scene/art/EffectArt.h"
#include "scene/art/PickupArt.h"
#include "scene/art/RiderArt.h"
#include "scene/art/SoundArt.h"
#include "scene/art/TrackArt.h"
#include "scene/game/SceneParts.h"

namespace scene::game {
using namespace engine;

namespace {

constexpr float kCruiseSpeed = 16;  // units per second: the run takes about 25 s
constexpr int kFormationPoints = 20;
constexpr int kFollowers = 6;
constexpr float kFollowerSpeed = 9;      // a run: the gang soon leaves them behind
constexpr float kFollowerLeash = 25;     // units behind the gang (out of the camera's sight) where they give up
constexpr float kGroundStart = -40;      // the followers' ground: the road from behind the start
constexpr float kGroundLength = 500;     // to past the finish

// A waiting bike's arrow and ring go once it belongs to the gang (it was re-tagged when it joined).
class JoinedMarker : public Component {
public:
    Ref<SceneObject> marker;
    void Update() override {
        if (sceneObject().tag() == GameTags::collectBike) return;
        if (SceneObject* shown = marker.get()) shown->SetActive(false);
        SetEnabled(false);
    }
};

// A follower left far behind gives up and stands where he is (he would never catch the gang again).
class FollowerLeash : public Component {
public:
    Ref<Follower> follower;
    Ref<PlayerController> gang;
    void Update() override {
        Follower* walker = follower.get();
        PlayerController* leader = gang.get();
        if (!walker || !leader) return;
        if (leader->transform().position().z - walker->transform().position().z <= kFollowerLeash) return;
        walker->Stop();
        SetEnabled(false);
    }
};

// The bike's contact volume: the whole bike, wheels to handlebar.
void AddContactBox(SceneObject& root) {
    auto& box = root.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 0.8f, 0};
    box.size = {1.4f, 1.6f, 2.4f};
}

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
        AddContactBox(root);
    });
}

// A bike waiting on the track, with a follower riding it. The followers take turns, in the order the bikes
// are built, so that a row of waiting bikes shows the whole crew.
Prefab CollectMotorPrefab(art::MotorStyle style, std::vector<Prefab> riders) {
    auto built = std::make_shared<size_t>(0);
    return Prefab(std::string("Waiting ") + art::MotorStyleName(style), [style, riders, built](SceneObject& root) {
        root.SetTag(GameTags::collectBike);
        art::CollectableMotorParts parts = art::BuildCollectableMotor(root, style);
        Bike& bike = RigBike(root, parts.motor);
        AddContactBox(root);
        root.AddComponent<JoinedMarker>().marker = parts.marker;
        if (!riders.empty() && parts.motor.charcterPos) {
            SceneObject* rider = Instantiate(riders[(*built)++ % riders.size()], parts.motor.charcterPos.get());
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

Prefab FollowerPrefab(Prefab rider, PlayerController& gang) {
    Ref<PlayerController> gangRef = gang;
    return Prefab("Follower", [rider, gangRef](SceneObject& root) {
        auto& agent = root.AddComponent<NavAgent>();
        agent.speed = kFollowerSpeed;
        agent.acceleration = 20;
        agent.angularSpeed = 540;
        agent.stoppingDistance = 1.5f;
        Instantiate(rider, &root.transform());
        auto& leash = root.AddComponent<FollowerLeash>();
        leash.follower = root.AddComponent<Follower>();
        leash.gang = gangRef;
    });
}

// The followers on foot near the start and the walkable road they follow the gang over.
void BuildFollowers(PlayerController& gang) {
    // The ground they walk on: the road, from behind the start to past the finish.
    SceneObject& ground = CreateObject("Followers' ground");
    auto& area = ground.AddComponent<WalkableArea>();
    area.size = {art::kRoadWidth, kGroundLength};
    area.center = {0, kGroundStart + kGroundLength / 2};
    area.areaMask = kDefaultArea;

    // They wait in a loose crowd either side of the start and set off after the gang.
    SceneObject& crowd = CreateObject("Followers");
    for (int i = 0; i < kFollowers; ++i) {
        const Prefab follower = FollowerPrefab(RiderPrefab(art::PlayerAvatar(i), 1), gang);
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const Vec3 at{side * (9.0f + 2.0f * float(i / 2)), 0, -4.0f - 3.0f * float(i / 2)};
        Instantiate(follower, at, Euler(0, side > 0 ? -30.0f : 30.0f, 0), &crowd.transform());
    }
}
}  // namespace

SceneObject& BuildGang() {
    SceneObject& root = CreateObject("Gang");
    root.SetTag(GameTags::playerTag);
    // The body the bikes' contact boxes belong to; the controller moves the root itself.
    auto& body = root.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.SetKinematic(true);
    // The controller's own trigger, at the leader's place: the end line and the enemy gang run into it.
    auto& finishContact = root.AddComponent<BoxCollider>();
    finishContact.isTrigger = true;
    finishContact.center = {0, 1, 0};
    finishContact.size = {2, 2, 2};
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

    BuildFollowers(gang);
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
    // The rival riders never evolve: their street look alone.
    for (int i = 0; i < art::kEnemyAvatarCount; ++i) enemyRiders.push_back(RiderPrefab(art::EnemyAvatar(i), 1));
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

// The enemy gang waiting past the finish line: its holder (the trigger the gang runs into) and the
// designer's group of five rival bikes, a wedge pointing down the track at the oncoming gang, its leader
// at the tip. Higher levels add copies of the group behind it.
#include <string>

#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "hazards/EnemyBike.h"
#include "hazards/EnemyHolder.h"
#include "hazards/FinishLine.h"
#include "gang/Charcter_OnBike.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "scene/art/ArtMaterials.h"
#include "scene/art/MotorArt.h"
#include "scene/art/RiderSeat.h"
#include "scene/game/SceneParts.h"

namespace scene::game {
using namespace engine;

namespace {

constexpr float kWaitBeyondFinish = 46;  // units past the finish line the gang waits at: past the multiplier pads
// The wedge: the leader first, then two rows behind it (+z, away from the oncoming gang).
constexpr Vec3 kGroupSpots[] = {{0, 0, 0}, {-3, 0, 3.5f}, {3, 0, 3.5f}, {-6, 0, 7}, {6, 0, 7}};

Prefab EnemyGroupPrefab(Prefab rider) {
    return Prefab("Enemy group", [rider](SceneObject& root) {
        int index = 0;
        for (Vec3 spot : kGroupSpots) {
            SceneObject& bike = CreateObject("Enemy bike " + std::to_string(index), &root.transform());
            bike.SetTag(GameTags::enemy);
            bike.transform().SetLocalPosition(spot);
            bike.transform().SetLocalRotation(Euler(0, 180, 0));  // facing the oncoming gang
            art::MotorParts parts = art::BuildMotor(bike, art::MotorStyle::Chopper);
            art::PaintMotor(parts, art::Paint(0x34303f));  // the rival gang's black bikes
            auto& enemy = bike.AddComponent<EnemyBike>();
            bike.AddComponent<art::RiderSeat>().bike = Ref<EnemyBike>(enemy);
            if (rider && parts.charcterPos) {
                SceneObject* seated = Instantiate(rider, parts.charcterPos.get());
                if (seated) {
                    enemy.charcter_OnBike = Ref<Charcter_OnBike>(seated->GetComponent<Charcter_OnBike>());
                    if (enemy.charcter_OnBike) enemy.charcter_OnBike->isGangLeader = index == 0;
                }
            }
            auto& box = bike.AddComponent<BoxCollider>();
            box.isTrigger = true;
            box.center = {0, 1, 0};
            box.size = {1.4f, 2, 2.6f};
            ++index;
        }
    });
}

}  // namespace

void BuildEnemyGang(const TrackObjects& track) {
    LevelManager* level = FindObjectOfType<LevelManager>(true);
    const Vec3 finish = track.finishLine ? track.finishLine->transform().position() : Vec3{0, 0, 0};
    SceneObject& holderObject = CreateObject("Enemy gang");
    holderObject.SetTag(GameTags::enemyHolder);
    holderObject.transform().SetPosition(finish + Vec3{0, 0, kWaitBeyondFinish});
    // The front the gang runs into, as wide as the wedge and a little more.
    auto& front = holderObject.AddComponent<BoxCollider>();
    front.isTrigger = true;
    front.center = {0, 1, -1};
    front.size = {16, 2, 2};

    const Prefab rider = level && !level->enemyAvatars.empty() ? level->enemyAvatars.front() : Prefab();
    SceneObject* group = Instantiate(EnemyGroupPrefab(rider), &holderObject.transform());
    auto& holder = holderObject.AddComponent<EnemyHolder>();
    holder.enemyGroup = Ref<SceneObject>(group);
    if (group)
        for (int i = 0; i < group->transform().childCount(); ++i) holder.bikes.emplace_back(&group->transform().GetChild(i));
    if (level) level->enemyHolder = Ref<EnemyHolder>(holder);
}

}  // namespace scene::game

// Bike: what a gang bike's trigger does with what it rides into, decided by the other object's tag.
#include <string>

#include "audio/Vibration.h"
#include "effects/MyObjectPool.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "hazards/Gate.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace {
constexpr int kCashValue = 10;
constexpr float kGateRemoveDelay = 1.65f;  // a coin gate stays in sight a little after it paid out

void Spawn(int poolId, const engine::Vec3& at) {
    if (MyObjectPool* pool = MyObjectPool::instance.get()) pool->SpawnParticleFromPool(poolId, at);
}

void CollectCash(int value) {
    if (LevelManager* level = LevelManager::instance.get()) level->CashCollected(value);
}
}  // namespace

bool Bike::RiddenByLeader() const {
    const Charcter_OnBike* rider = charcter_OnBike.get();
    return rider && rider->isGangLeader;
}

void Bike::OnTriggerEnter(engine::Collider& other) {
    PlayerController* gang = playerController.get();
    if (!gang) return;  // still waiting on the track
    engine::SceneObject& object = other.sceneObject();
    const std::string& tag = object.tag();
    LevelManager* level = LevelManager::instance.get();

    if (tag == GameTags::obstacle) {
        gang->BikeHitObstacle(*this);
    } else if (tag == GameTags::collectBike) {
        Vibration::Vibrate(30);
        object.SetTag(GameTags::bike);
        if (Bike* joining = object.GetComponent<Bike>()) {
            if (level) joining->SetColor(level->GetSelectedMaterial());
            gang->AddCollectableCharcter(*joining);
        }
        gang->CheckCurrentGangLeader();
    } else if (tag == GameTags::enemy) {
        gang->PlayerHitEnemyBike(*this);
        if (level) level->ShakeCamera();
        engine::Destroy(object);
        engine::Destroy(sceneObject());
    } else if (tag == GameTags::cash) {
        engine::Destroy(object);
        Vibration::Vibrate(35);
        CollectCash(kCashValue);
    } else if (tag == GameTags::multiplier && RiddenByLeader()) {
        CoinGate(other);
    } else if (tag == GameTags::gangGate && RiddenByLeader()) {
        BikeGate(object);
    } else if (tag == GameTags::movingEnemy && sceneObject().tag() == GameTags::bike) {
        gang->BikeHitObstacle(*this);
        engine::Destroy(object);
    }
}

void Bike::CoinGate(engine::Collider& gate) {
    gate.SetEnabled(false);  // pays out once
    engine::SceneObject& object = gate.sceneObject();
    if (const Gate* values = object.GetComponent<Gate>()) {
        const float v = values->value;
        const engine::Vec3 at = object.transform().position();
        if (v > 0) {
            Spawn(3, at);
            CollectCash(Gate::CashChange(v));
        } else {
            CollectCash(Gate::CashChange(v));  // zero or negative: coins are taken
            Spawn(0, at);
        }
    }
    Vibration::Vibrate(65);
    engine::Destroy(object, kGateRemoveDelay);
}

void Bike::BikeGate(engine::SceneObject& gate) {
    const Gate* values = gate.GetComponent<Gate>();
    PlayerController* gang = playerController.get();
    if (!values || !gang) return;
    const int change = Gate::BikesChange(values->value);  // the rounding the gate's own text shows
    if (change <= 0) {
        gang->RemoveAmountOfBikes(-change);
        Spawn(0, gate.transform().position());
        return;
    }
    // The new bikes start where the leader is and glide to their slots; the gate stays for the bikes behind.
    LevelManager* level = LevelManager::instance.get();
    if (!level) return;
    const engine::Prefab waiting = level->GetCollectPrefab();
    const engine::Vec3 at = transform().position();
    for (int i = 0; i < change; ++i) {
        Bike* bike = engine::InstantiateAs<Bike>(waiting, at, engine::kIdentityQuat);
        if (!bike) return;
        bike->sceneObject().SetTag(GameTags::bike);
        bike->SetColor(level->GetSelectedMaterial());
        gang->AddCollectableCharcter(*bike);
    }
}

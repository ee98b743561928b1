// PlayerController: bikes lost on the track. An obstacle (or a moving enemy, or a gate that takes bikes)
// knocks a bike out: it leaves its slot and the list, and the gang closes up behind the leader. An enemy
// rider who takes a bike only removes it from the list; its slot empties when the bike is gone. The run is
// lost when no bike is left, or when an obstacle loss leaves the leader's slot empty even with bikes left.
#include <algorithm>

#include "audio/AudioManagerMain.h"
#include "audio/Vibration.h"
#include "effects/MyObjectPool.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/PlayerController.h"
#include "platform/Engine.h"

namespace {
constexpr float kEffectHeight = 2.5f;  // the burst rises above the lost bike
const engine::Vec3 kUp{0, 1, 0};

void Spawn(int poolId, const engine::Vec3& at) {
    if (MyObjectPool* pool = MyObjectPool::instance.get()) pool->SpawnParticleFromPool(poolId, at);
}
}  // namespace

bool PlayerController::RemoveFromList(const Bike& value) {
    auto it = std::find_if(bikes.begin(), bikes.end(), [&](const engine::Ref<Bike>& ref) { return ref.get() == &value; });
    if (it == bikes.end()) return false;
    bikes.erase(it);
    return true;
}

void PlayerController::BikeHitObstacle(Bike& value) {
    if (Connections* slot = GetBikeConnection(&value)) slot->currentBike.Reset();
    RemoveFromList(value);
    Spawn(1, value.transform().position() + kEffectHeight * kUp);
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->PlayVOSingle(GameTags::DieGangSFX, 1);
    bikesCount -= 1;
    SetCountText(bikesCount);
    engine::Destroy(value.sceneObject());
    UpdateGangLeaderState();
    if (bikesCount > 0 && !noGangLeader) {
        Vibration::Vibrate(80);
        CallBikesToReAlign();
    } else {
        // Without the leader the gang is lost, however many bikes are left.
        Vibration::Vibrate(200);
        CallGameOver();
    }
}

void PlayerController::RemoveAmountOfBikes(int value) {
    for (int i = 0; i < value && bikes.size() > 1; ++i) {
        if (Bike* last = bikes.back().get())
            BikeHitObstacle(*last);
        else
            bikes.pop_back();  // already gone
    }
}

void PlayerController::PlayerHitEnemyBike(Bike& value) {
    RemoveFromList(value);
    Spawn(2, value.transform().position() + kEffectHeight * kUp);
    bikesCount -= 1;
    SetCountText(bikesCount);
    if (bikesCount <= 0) {
        Vibration::Vibrate(200);
        CallGameOver();
    } else {
        Vibration::Vibrate(80);
        ReSetupMinMaxXPos();
    }
}

void PlayerController::CallGameOver() {
    isPlaying = false;
    // Several bikes of one obstacle row can be lost in the same physics step, each ending the run: the
    // level hears of the loss once.
    if (runLost_) return;
    runLost_ = true;
    if (LevelManager* level = LevelManager::instance.get()) level->PlayerLossed();
}

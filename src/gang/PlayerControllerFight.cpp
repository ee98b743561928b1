// PlayerController: the leader duel's taps. Each accepted tap is one punch of the leader; taps during a
// punch are ignored, and the duel closes after the last required punch.
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "platform/Random.h"
#include "platform/rendering/ParticleSystem.h"
#include "ui/UI_Manager.h"

namespace {
void ShowTapToFight(bool shown) {
    UI_Manager* ui = UI_Manager::instance.get();
    if (ui && ui->tapToFight) ui->tapToFight->SetActive(shown);
}
}  // namespace

void PlayerController::StartFightLeaders() {
    startfight = true;
    requiredHits = engine::Random::Range(5, 10);  // 5 to 9 punches
    ShowTapToFight(true);
}

void PlayerController::EndFightLeaders() {
    startfight = false;
    ShowTapToFight(false);
}

engine::Routine PlayerController::LeaderFightHit() {
    stopFightHit = true;
    requiredHits -= 1;
    Charcter_OnBike* leader = nullptr;
    if (!bikes.empty())
        if (Bike* first = bikes[0].get()) leader = first->charcter_OnBike.get();
    // The leader punches at double speed; the result is the punch's length.
    const float animationTime = leader ? leader->CallHitAnim(2) : 1.0f;
    engine::Ref<Charcter_OnBike> leaderRef = leader;

    co_await engine::WaitSeconds(0.1f);
    if (!punchVFX.empty()) {
        const int pick = engine::Random::Range(0, int(punchVFX.size()));
        if (engine::ParticleSystem* effect = punchVFX[size_t(pick)].get()) effect->Play();
    }
    co_await engine::WaitSeconds(animationTime - 0.1f);

    if (Charcter_OnBike* rider = leaderRef.get()) rider->CallIdleTrigger();
    stopFightHit = false;
    if (requiredHits <= 0) EndFightLeaders();
}

// PlayerController: the leader's pickups in the base. Every good item counts, up to one per formation
// point; the count fills the power meter (15 is full), evolves the leader's look at its steps and parks one
// more bike at the base's gate every third pickup. A bad item takes one pickup back but undoes neither an
// evolution nor a parked bike, and the next bike still needs the count to reach the next step of three.
#include <algorithm>

#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "home/HomeArena_Manager.h"
#include "platform/rendering/ParticleSystem.h"
#include "ui/UI_Manager.h"

namespace {
constexpr float kFullMeter = 15;

void ShowPower(int count) {
    if (UI_Manager* ui = UI_Manager::instance.get()) ui->SetPowerSliderValue(float(count) / kFullMeter);
}
}  // namespace

void PlayerController::HomeCollectableCollected() {
    homeCollectableCount = std::min(pointChildCount, homeCollectableCount + 1);
    Bike* first = bikes.empty() ? nullptr : bikes[0].get();
    Charcter_OnBike* leader = first ? first->charcter_OnBike.get() : nullptr;
    if (leader && leader->Evolve(homeCollectableCount) && evovleVFX) evovleVFX->Play();
    ShowPower(homeCollectableCount);
    if (homeCollectableCount == requireCollectToSpawnFollower) {
        requireCollectToSpawnFollower = homeCollectableCount + 3;
        if (HomeArena_Manager* home = HomeArena_Manager::instance.get()) home->SpawnFollower();
    }
}

void PlayerController::HomeBadItemCollected() {
    homeCollectableCount = std::max(0, homeCollectableCount - 1);
    ShowPower(homeCollectableCount);
}

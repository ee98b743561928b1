// PlayerController: the gang's formation. Every bike is assigned to a slot (a formation point under
// pointsHolder) and glides there; slot 0 is the leader's. The gang's sideways extent (minXpos, maxXpos)
// bounds the steering and places the count label over the middle of the gang.
#include <algorithm>
#include <string>

#include "economy/ShopManager.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "home/PlayerHomeController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/rendering/WorldText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

using engine::Vec3;

namespace {
constexpr float kGlideSeconds = 0.5f;        // a bike's glide to its slot
constexpr float kRecalculateSeconds = 0.51f; // just after the glides of a burst of joins have ended
constexpr size_t kExpectedGang = 64;         // list room reserved up front, so joins rarely reallocate
}  // namespace

engine::Routine PlayerController::SetupConnectionPoints() {
    // The slots must exist before the level manager's start step writes slot 0 (this runs up to the wait
    // inside our own start step, which comes first).
    bikes.reserve(kExpectedGang);
    engine::Transform* holder = pointsHolder.get();
    pointChildCount = holder ? holder->childCount() : 0;
    connectionsPoints.reserve(size_t(pointChildCount));
    for (int i = 0; i < pointChildCount; ++i) connectionsPoints.push_back(Connections{&holder->GetChild(i), {}});

    co_await engine::NextFrame();

    // One frame later bikes[0] is the equipped bike the level manager put in.
    if (bikes.empty() || connectionsPoints.empty()) co_return;
    connectionsPoints[0].currentBike = bikes[0];
    if (Bike* first = bikes[0].get()) first->playerController = this;
    bikesCount = 1;
    formationReady = true;
}

void PlayerController::ChangeBikePrefab() {
    // The scene's default bike may be listed as the gang's first bike; it is only parked, so that a later
    // rebuild (the equipped motor changed in the showroom) still finds where the leader bike stands.
    for (const engine::Ref<Bike>& ref : bikes)
        if (Bike* bike = ref.get(); bike && !(ref == defaultBike)) engine::Destroy(bike->sceneObject());
    bikes.clear();
    if (defaultBike) defaultBike->sceneObject().SetActive(false);

    LevelManager* level = LevelManager::instance.get();
    if (!level || !level->gameData) {
        engine::Log::Warning("PlayerController: no level data to build the leader bike from");
        return;
    }
    const int index = ShopManager::Instance()->GetEquipID(ShopType::Motor);
    const std::vector<engine::Prefab>& motors = level->gameData->Motors;
    if (index < 0 || index >= int(motors.size())) {
        engine::Log::Warning("PlayerController: no motor template for the equipped bike");
        return;
    }
    const Vec3 at = defaultBike ? defaultBike->transform().position() : transform().position();
    Bike* bike = engine::InstantiateAs<Bike>(motors[size_t(index)], at, engine::kIdentityQuat, playerHolder.get());
    if (!bike) {
        engine::Log::Warning("PlayerController: the motor template has no Bike");
        return;
    }
    bike->playerController = this;
    bike->SetColor(level->GetSelectedMaterial());
    bikes.emplace_back(bike);
    if (!connectionsPoints.empty()) connectionsPoints[0].currentBike = bikes[0];
    if (PlayerHomeController* home = GetComponent<PlayerHomeController>()) home->SetPlayerBike(*bike);
}

void PlayerController::AddCollectableCharcter(Bike& collectedBike) {
    collectedBike.transform().SetParent(playerHolder.get(), true);

    Connections* slot = nullptr;
    if (!connectionsPoints.empty()) {
        slot = bikesCount < int(connectionsPoints.size()) ? GetEmptyConnection() : &connectionsPoints.back();
        // Every slot filled while the count says otherwise (bikes destroyed behind the gang's back): the
        // overflow rule applies.
        if (!slot) slot = &connectionsPoints.back();
    }
    if (slot && slot->connectionPoint) {
        const float a = engine::Random::Range(xRandomRange.x, xRandomRange.y);
        const float b = engine::Random::Range(zRandomRange.x, zRandomRange.y);
        const Vec3 end = slot->connectionPoint->localPosition() + Vec3{a, 0, b};
        engine::Tweens::LocalMove(collectedBike.transform(), end, kGlideSeconds);
    }
    if (slot) slot->currentBike = &collectedBike;
    bikes.emplace_back(&collectedBike);
    collectedBike.playerController = this;

    bikesCount += 1;
    SetCountText(bikesCount);

    StopRoutine(waittoCalculateRotine);
    waittoCalculateRotine = StartRoutine(CallRecalculaterAfterTime());
}

void PlayerController::CallBikesToReAlign() {
    const size_t n = std::min(bikes.size(), connectionsPoints.size());
    for (size_t i = 0; i < n; ++i) {
        Connections& slot = connectionsPoints[i];
        if (!slot.IsEmpty()) continue;
        // Always the last bike of the list; the list itself keeps its order.
        Bike* bike = bikes.back().get();
        if (!bike) continue;
        Connections* from = GetBikeConnection(bike);
        if (slot.connectionPoint)
            engine::Tweens::LocalMove(bike->transform(), slot.connectionPoint->localPosition(), kGlideSeconds);
        if (from) from->currentBike.Reset();
        slot.currentBike = bike;
    }
    StopRoutine(waittoCalculateRotine);
    waittoCalculateRotine = StartRoutine(CallRecalculaterAfterTime());
}

engine::Routine PlayerController::CallRecalculaterAfterTime() {
    co_await engine::WaitSeconds(kRecalculateSeconds);
    ReSetupMinMaxXPos();
}

void PlayerController::ReSetupMinMaxXPos() {
    bool any = false;
    float lo = 0, hi = 0;
    for (const engine::Ref<Bike>& ref : bikes) {
        Bike* bike = ref.get();
        if (!bike) continue;
        const float x = bike->transform().localPosition().x;
        lo = any ? std::min(lo, x) : x;
        hi = any ? std::max(hi, x) : x;
        any = true;
    }
    if (any) {
        minXpos = lo;
        maxXpos = hi;
    }
    engine::WorldText* label = bikesCountText.get();
    if (!label) return;
    const float middle = (minXpos + maxXpos) / 2;
    labelTween_.Kill();
    if (auto* rect = label->GetComponent<engine::RectTransform>())
        labelTween_ = engine::UiTweens::AnchoredX(*rect, middle, 0.5f);
    else
        labelTween_ = engine::Tweens::LocalMoveX(label->transform(), middle, 0.5f);
}

Connections* PlayerController::GetEmptyConnection() {
    for (Connections& slot : connectionsPoints)
        if (slot.IsEmpty()) return &slot;
    return nullptr;
}

Connections* PlayerController::GetBikeConnection(const Bike* value) {
    if (!value) return nullptr;
    for (Connections& slot : connectionsPoints)
        if (slot.currentBike.get() == value) return &slot;
    return nullptr;
}

void PlayerController::SetCountText(int value) {
    if (bikesCountText) bikesCountText->SetText(std::to_string(value));
}

void PlayerController::SetTextActiveState(bool value) {
    if (bikesCountText) bikesCountText->sceneObject().SetActive(value);
}

void PlayerController::CallChangeBikesColors() {
    LevelManager* level = LevelManager::instance.get();
    if (!level) return;
    const engine::SharedMaterial material = level->GetSelectedMaterial();
    for (const engine::Ref<Bike>& ref : bikes)
        if (Bike* bike = ref.get()) bike->SetColor(material);
}

void PlayerController::UpdateGangLeaderState() {
    noGangLeader = connectionsPoints.empty() || connectionsPoints[0].IsEmpty();
}

void PlayerController::CheckCurrentGangLeader() {
    if (!noGangLeader || connectionsPoints.empty()) return;
    Bike* bike = connectionsPoints[0].currentBike.get();
    if (!bike) return;
    if (Charcter_OnBike* rider = bike->charcter_OnBike.get()) rider->BecameLeader();
    noGangLeader = false;
}

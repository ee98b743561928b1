/*
 * Poses one motorbike, switches its effects and changes or drops its rider. Start derives the
 * rest, left and right poses of body and handlebar; the two rotation methods then blend one step
 * per call towards them, so a full lean needs repeated calls. CallCharcterToLeaveBike ends this by
 * setting stopRotationControl, which makes later lean calls return at once. A bike may lack a
 * handlebar, body, smoke or trail: each use tests the handle first.
 */
#include "gang/Bike.h"

#include "effects/Rotate.h"

#include "economy/ShopManager.h"
#include "effects/MyObjectPool.h"
#include "game/LevelManager.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/Trail.h"

using engine::Quat;
using engine::Vec3;

void Bike::Start() {
    // Each bike leans a little differently from its neighbours, so the gang does not move like one block.
    steeringRotateRange.x += engine::Random::Range(-0.25f, 0.25f);
    steeringRotateRange.y += engine::Random::Range(-0.25f, 0.25f);
    bodyRotateRange.x += engine::Random::Range(-0.25f, 0.25f);
    bodyRotateRange.y += engine::Random::Range(-0.25f, 0.25f);

    // The rest poses are read before any blending. Without a holder the identity default stays and
    // the matching blend is skipped.
    if (steeringHolder) startSteerRotation = steeringHolder->localRotation();
    if (bodyHolder) startBodyRotation = bodyHolder->localRotation();

    // Lean poses are offsets from the rest pose. With the default range of -20 to 20, the right
    // body pose is a roll of about -20 degrees around z. The handlebar takes its range the other
    // way round: right uses y, about +35.
    rightBodyRot = startBodyRotation * engine::Euler(bodyAngle * bodyRotateRange.x);
    leftBodyRot = startBodyRotation * engine::Euler(bodyAngle * bodyRotateRange.y);
    rightSteeringRot = startSteerRotation * engine::Euler(steeringAngle * steeringRotateRange.y);
    leftSteeringRot = startSteerRotation * engine::Euler(steeringAngle * steeringRotateRange.x);

    // Scales by 0.8 to 1.2, so the default 0.07 ends between 0.056 and 0.084.
    bodyNormalSpeed *= 1 + engine::Random::Range(-0.2f, 0.2f);
    bodyTurnSpeed *= 1 + engine::Random::Range(-0.2f, 0.2f);
}

// Each step starts from the current pose, so the motion slows as it nears the target: at a factor
// of 0.15, a gap of 20 degrees shrinks to about 17, then 14.5. The handlebar shares the body's
// factor.
void Bike::GotoTwistRotation(bool isRight) {
    if (stopRotationControl) return;
    if (engine::Transform* body = bodyHolder.get())
        body->SetLocalRotation(engine::QuatBlend(body->localRotation(), isRight ? rightBodyRot : leftBodyRot, bodyTurnSpeed));
    engine::Transform* steering = steeringHolder.get();
    if (steering && !stopSteeringRot)
        steering->SetLocalRotation(
            engine::QuatBlend(steering->localRotation(), isRight ? rightSteeringRot : leftSteeringRot, bodyTurnSpeed));
}

void Bike::ReturnNormalRotation() {
    if (stopRotationControl) return;
    if (engine::Transform* body = bodyHolder.get())
        body->SetLocalRotation(engine::QuatBlend(body->localRotation(), startBodyRotation, bodyNormalSpeed));
    engine::Transform* steering = steeringHolder.get();
    if (steering && !stopSteeringRot)
        steering->SetLocalRotation(engine::QuatBlend(steering->localRotation(), startSteerRotation, bodyNormalSpeed));
}

void Bike::SetSkidMarkState(bool value) {
    if (engine::Trail* trail = engineSkideMarks.get()) trail->emitting = value;
}

void Bike::SetRotateWheelsState(bool value) {
    for (const engine::Ref<Rotate>& wheel : wheelRotates)
        if (Rotate* spinner = wheel.get()) spinner->SetEnabled(value);
}

void Bike::StartPlayingEffect() {
    if (engineSmoke) engineSmoke->Play();
    SetRotateWheelsState(true);
}

void Bike::StopPlaying() {
    if (engineSmoke) engineSmoke->Stop();
    SetRotateWheelsState(false);
    SetSkidMarkState(false);
}

void Bike::SetPlayerController(PlayerController* value) { playerController = value; }

void Bike::SetColor(const engine::SharedMaterial& /*material*/) {
    // Deliberately empty: the bike keeps the materials its template was made with.
}

void Bike::StopEffects() {
    if (engineSmoke) engineSmoke->sceneObject().SetActive(false);
    if (engineSkideMarks) engineSkideMarks->sceneObject().SetActive(false);
}

void Bike::SetBikeAvatar() {
    LevelManager* level = LevelManager::instance.get();
    if (!level || !level->gameData) {
        engine::Log::Warning("Bike: no player data to swap the avatar");
        return;
    }
    const int index = ShopManager::Instance()->GetEquipID(ShopType::Characters);
    const std::vector<engine::Prefab>& avatars = level->gameData->playerAvatars;
    if (index < 0 || index >= int(avatars.size())) {
        engine::Log::Warning("Bike: no player avatar for the equipped character");
        return;
    }
    // The swap destroys the old rider, so the handle must take the returned one. It becomes empty
    // if the template carries no rider.
    charcter_OnBike = Charcter_OnBike::SwapAvatar(charcter_OnBike.get(), avatars[size_t(index)], charcterPos.get());
}

void Bike::CallCharcterToLeaveBike() {
    engine::Transform& self = transform();
    Charcter_OnBike* rider = charcter_OnBike.get();
    // The rider becomes a sibling of the bike first; as its child he would be tipped over and
    // moved with it below.
    if (rider) rider->transform().SetParent(self.parent(), true);
    if (MyObjectPool* pool = MyObjectPool::instance.get()) pool->SpawnParticleFromPool(2, self.position());
    stopRotationControl = true;
    if (rider) {
        Vec3 p = rider->transform().position();
        rider->transform().SetPosition({p.x, 0.1f, p.z});
    }
    const float r = engine::Random::Value();
    // Detached from the gang, the bike stays behind when the gang's objects move on.
    self.SetParent(nullptr, true);
    const Vec3 e = self.eulerAngles();
    // Falls on a random side, keeping pitch and heading.
    self.SetEulerAngles({e.x, e.y, r > 0.5f ? 90.0f : -90.0f});
    const Vec3 p = self.position();
    // A bike at z 40 ends at z 32, at height 1.
    self.SetPosition({p.x, 1, p.z - 8});
}

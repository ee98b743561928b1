/*
 * Runs the leader's time on foot, from the arrival of his bike to the start of the run.
 * SetPlayerBike fills the references the rest relies on, StartPLaying opens steering after a
 * delay, and WaitToCallMove ends the phase. The isPlaying flag gates movement, pickups and the
 * exit, so stick input and contacts outside the phase have no effect. Each pickup passes through
 * Consume and Resize, which also reports the leader's new size to LevelManager. References and
 * managers are checked for null before use, so a missing one skips only its own part.
 */
#include "home/PlayerHomeController.h"

#include <cmath>

#include "audio/AudioManagerMain.h"
#include "audio/Vibration.h"
#include "camera/CameraRig.h"
#include "effects/MyObjectPool.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "home/HomeArena_Manager.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/ui/Joystick.h"
#include "ui/UI_Manager.h"

using engine::Vec3;

namespace {
// Seconds between Start and the first steering, while the camera blends to the base.
constexpr float kStartDelay = 0.52f;
constexpr float kLandSeconds = 0.35f;   // the leader steps off his bike onto the ground
constexpr float kLineUpSeconds = 0.45f;  // at the exit: the root turns back and moves to the road's centre
constexpr float kClimbSeconds = 0.6f;   // a boy climbing onto the seat
constexpr float kEngineStartSeconds = 2;  // heard in full before the run starts
constexpr float kCapsuleHeight = 2;     // the leader on foot
constexpr float kBesideBike = -3;       // the leader's local x beside his bike before he mounts

void SpawnEffect(int id, Vec3 position) {
    if (MyObjectPool* pool = MyObjectPool::instance.get()) pool->SpawnParticleFromPool(id, position);
}

// An item taken: a buzz, the pickup burst where it was, and it goes.
void Consume(engine::SceneObject& item, int buzzMilliseconds) {
    Vibration::Vibrate(buzzMilliseconds);
    SpawnEffect(0, item.transform().position());
    engine::Destroy(item);
}

// Scale `t` by `step` on every axis; past `limit` (above it when growing, below when shrinking) the
// scale is set to `limit` on every axis.
void StepScale(engine::Transform& t, float step, float limit) {
    // Only x is compared, which is enough while the three axes are equal. Growing the rider from 3
    // by 0.3 gives 3.3, then 3.6, which is cut to 3.5; shrinking from there gives 3.2, then 2.9,
    // which is raised to 3.
    Vec3 scale = t.localScale() + Vec3(step);
    if (step > 0 ? scale.x > limit : scale.x < limit) scale = Vec3(limit);
    t.SetLocalScale(scale);
}
}  // namespace

// The order matters: gangSpot is read while the bike still hangs in the gang, the rider moves to
// that parent before the bike is hidden, and the bike is detached last. Hiding the bike earlier
// would also hide a rider parented under it.
void PlayerHomeController::SetPlayerBike(Bike& value) {
    playerBike = &value;
    value.SetBikeAvatar();
    if (LevelManager* level = LevelManager::instance.get()) level->RandomEnemyAvatar();

    // A leader rider of an earlier bike who is still in the scene gives way to the new one.
    if (Charcter_OnBike* previous = charcter_OnBike.get(); previous && previous != value.charcter_OnBike.get())
        engine::Destroy(previous->sceneObject());
    charcter_OnBike = value.charcter_OnBike;
    engine::Transform* gangSpot = value.transform().parent();
    if (Charcter_OnBike* rider = charcter_OnBike.get()) {
        rider->isGangLeader = true;
        // He steps off: on foot in the base, at his home-phase size, standing idle.
        rider->transform().SetParent(gangSpot, true);
        rider->transform().SetLocalScale(Vec3(kRiderScale));
        rider->ActivateIdleMode();
    }
    if (engine::CapsuleCollider* capsule = GetComponent<engine::CapsuleCollider>()) capsule->height = kCapsuleHeight;
    if (Charcter_OnBike* rider = charcter_OnBike.get()) {
        // Local y 0 is measured from the new parent, so this has to follow the reparenting above.
        engine::Tweens::LocalMoveY(rider->transform(), 0, kLandSeconds);
    }
    value.sceneObject().SetActive(false);
    // He waits facing the camera, his back to the road, until the phase starts.
    if (Charcter_OnBike* rider = charcter_OnBike.get()) rider->transform().SetRotation(engine::Euler(0, 180, 0));
    if (PlayerController* gang = playerController.get()) gang->SetTextActiveState(false);

    bikeParent = gangSpot ? &gangSpot->sceneObject() : nullptr;
    // Once detached, the bike stays at parkingSpot while the gang's root moves about the base.
    // WaitToCallMove puts it back under bikeParent.
    value.transform().SetParent(nullptr, true);
    value.transform().SetPosition(parkingSpot);
    value.transform().SetRotation(engine::kIdentityQuat);
}

void PlayerHomeController::SetRigidBodyKinamtic(bool value) {
    if (engine::Rigidbody* body = rb.get()) body->SetKinematic(value);
}

void PlayerHomeController::ShowPlayerBike() {
    if (Bike* bike = playerBike.get()) bike->sceneObject().SetActive(true);
}

void PlayerHomeController::StartPLaying() {
    // Steering turns the body freely, so WaitToCallMove needs this rotation to turn the root back
    // at the exit.
    if (engine::Rigidbody* body = rb.get()) startRotation = body->rotation();
    StartRoutine(WaitStartPlaying());
}

// StartRoutine runs this at once up to the first wait, so the camera moves in the same call.
// FixedUpdate and the triggers stay shut until isPlaying is set 0.52 s later.
engine::Routine PlayerHomeController::WaitStartPlaying() {
    if (CameraRig* rig = CameraRig::instance.get()) rig->GoToHomeCam();
    co_await engine::WaitSeconds(kStartDelay);
    if (Charcter_OnBike* rider = charcter_OnBike.get()) rider->transform().SetRotation(engine::kIdentityQuat);
    isPlaying = true;
    if (PlayerController* gang = playerController.get()) gang->SetTextActiveState(true);
}

void PlayerHomeController::StopPlaying() {
    // WaitToCallMove sets isInGamePlay before its first wait, so a loss reported after the exit
    // was reached cannot interrupt the mounting. Without a LevelManager the halt goes ahead.
    if (const LevelManager* level = LevelManager::instance.get(); level && level->isInGamePlay) return;
    isPlaying = false;
    if (CameraRig* rig = CameraRig::instance.get()) rig->StopHomeCameraFollow();
    if (UI_Manager* ui = UI_Manager::instance.get()) ui->DeactivateJoyStick();
    if (engine::Rigidbody* body = rb.get()) body->SetVelocity({0, 0, 0});
    if (Charcter_OnBike* rider = charcter_OnBike.get()) rider->CallLoseAnim();
    if (Bike* bike = playerBike.get()) bike->sceneObject().SetActive(false);
}

void PlayerHomeController::FixedUpdate() {
    if (!isPlaying) return;
    const engine::Joystick* stick = joystickController.get();
    const float vertical = stick ? stick->Vertical() : 0;
    const float horizontal = stick ? stick->Horizontal() : 0;
    // The sum is not normalised, so a lighter push walks slower. With the default axes, half
    // forward gives (0, 0, 0.5); at speed 500 and a fixed step of 0.02 s the velocity is 0.5 × 500
    // × 0.02 = 5.
    direction = verticalDirection * vertical + horizontalDirection * horizontal;
    engine::Rigidbody* body = rb.get();
    Charcter_OnBike* rider = charcter_OnBike.get();

    if (std::abs(direction.x) > moveThresHold || std::abs(direction.z) > moveThresHold) {
        delayIdle = 0;
        if (body) {
            body->SetVelocity(direction * speed * engine::Time::fixedDeltaTime());
            // The threshold test keeps direction from being zero here, which would leave no
            // heading to look along.
            body->SetRotation(engine::LookRotation(direction, engine::Vectors::kUp));
        }
        // The flag lets the move state be entered once per walk instead of on every fixed step.
        if (!wheelsEnabled) {
            if (rider) rider->GoToMoveState();
            wheelsEnabled = true;
        }
        return;
    }
    // Let go: he slides on his last speed for a moment before he stops.
    delayIdle += engine::Time::deltaTime();
    // The pause must be unbroken, as any push sets delayIdle back to 0. Testing wheelsEnabled
    // makes the stop happen once, not again and again while he stands idle.
    if (delayIdle > kIdleDelay && wheelsEnabled) {
        delayIdle = 0;
        if (rider) rider->GoToIdleState();
        if (body) body->SetVelocity({0, 0, 0});
        wheelsEnabled = false;
    }
}

void PlayerHomeController::OnTriggerEnter(engine::Collider& other) {
    if (!isPlaying) return;
    engine::SceneObject& item = other.sceneObject();
    if (item.CompareTag(GameTags::exitArea)) {
        // Cleared before the routine starts, so steering ends and a further contact with the exit
        // cannot begin a second hand-over.
        isPlaying = false;
        Vibration::Vibrate(110);
        StartRoutine(WaitToCallMove());
    } else if (item.CompareTag(GameTags::collectables)) {
        TakeGoodItem(item);
    } else if (item.CompareTag(GameTags::bad)) {
        TakeBadItem(item);
    }
}

void PlayerHomeController::TakeGoodItem(engine::SceneObject& item) {
    Consume(item, 35);
    if (PlayerController* gang = playerController.get()) gang->HomeCollectableCollected();
    if (engine::ParticleSystem* effect = greenParticles.get()) effect->Play();
    // CheckDoor also does the counting, so it is called for each good item. It answers true only
    // on the pickup that opens the door, so the bike is shown once.
    if (HomeArena_Manager* base = HomeArena_Manager::instance.get(); base && base->CheckDoor()) ShowPlayerBike();
    Resize(kRiderStep, kBikeStep);
    // Read after Resize, so this is the new size. Starting at scale 3 with the threshold at 0, the
    // first item gives 3.3 and the second 3.5, and both zoom; a third stays at 3.5 and does not.
    // Bad items leave the threshold alone, so regaining a lost size does not zoom again.
    const Charcter_OnBike* rider = charcter_OnBike.get();
    const float size = rider ? rider->transform().localScale().x : 0;
    // The camera widens only at a new largest size.
    if (size > zoomOutThreshHold) {
        if (CameraRig* rig = CameraRig::instance.get()) rig->MainMenuZoom(kZoomStep);
        zoomOutThreshHold = size;
    }
}

void PlayerHomeController::TakeBadItem(engine::SceneObject& item) {
    Consume(item, 60);
    if (PlayerController* gang = playerController.get()) gang->HomeBadItemCollected();
    if (engine::ParticleSystem* effect = redParticles.get()) effect->Play();
    // A rider already at 3 stays there, while the bike can still shrink toward 0.6.
    Resize(-kRiderStep, -kBikeStep);
}

void PlayerHomeController::Resize(float riderStep, float bikeStep) {
    Charcter_OnBike* rider = charcter_OnBike.get();
    // The sign of the step picks the bound: the maximum when growing, the minimum when shrinking.
    // The bike has its own range, so 1.0 + 0.1 is cut to 1.05.
    if (rider) StepScale(rider->transform(), riderStep, riderStep > 0 ? kRiderMaxScale : kRiderScale);
    if (Bike* bike = playerBike.get()) StepScale(bike->transform(), bikeStep, bikeStep > 0 ? kBikeMaxScale : kBikeMinScale);
    LevelManager* level = LevelManager::instance.get();
    if (level && rider) level->leaderSize = rider->transform().localScale();
}

void PlayerHomeController::OnCollisionEnter(engine::Collision& /*collision*/) {
    if (isPlaying) Vibration::Vibrate(30);
}

// The waits add up: 0.46 s to line up, 0.75 s for a boy or 0.1 s for a girl to mount, and 2 s of
// engine sound if sound is on. With sound, a boy starts the run after about 3.21 s and a girl
// after about 2.56 s. References are read again after waits because their objects may have gone
// meanwhile.
engine::Routine PlayerHomeController::WaitToCallMove() {
    LevelManager* level = LevelManager::instance.get();
    if (level) level->isInGamePlay = true;
    if (UI_Manager* ui = UI_Manager::instance.get()) ui->UpdateTimer(0, 0, false);
    engine::Transform& root = transform();
    engine::Tweens::Rotate(root, startRotation, kLineUpSeconds);
    const Vec3 at = root.position();
    engine::Tweens::Move(root, {0, at.y, at.z}, kLineUpSeconds);
    if (Charcter_OnBike* rider = charcter_OnBike.get())
        engine::Tweens::LocalMoveX(rider->transform(), kBesideBike, kLineUpSeconds);
    // A kinematic body is not driven by its last velocity, so physics does not pull against the
    // tweens that line up the root.
    SetRigidBodyKinamtic(true);
    // The extra 0.01 s lets the line-up tweens finish before anything is reparented.
    co_await engine::WaitSeconds(kLineUpSeconds + 0.01f);

    Bike* bike = playerBike.get();
    Charcter_OnBike* rider = charcter_OnBike.get();
    engine::Transform* seat = bike ? bike->charcterPos.get() : nullptr;
    if (bike) bike->transform().SetParent(bikeParent ? &bikeParent->transform() : nullptr, true);
    // The rider becomes a sibling of the seat, so the seat's local position can be used directly
    // as his own in both branches below.
    if (rider && seat) rider->transform().SetParent(seat->parent(), true);
    if (UI_Manager* ui = UI_Manager::instance.get()) ui->DeactivateJoyStick();
    if (rider && rider->isGirl) {
        // She jumps on in a puff of smoke.
        if (bike) SpawnEffect(2, bike->transform().position() + Vec3(0, 3, 0));
        SpawnEffect(2, rider->transform().position() + Vec3(0, 3, 0));
        co_await engine::WaitSeconds(0.1f);
        rider = charcter_OnBike.get();
        seat = playerBike ? playerBike->charcterPos.get() : nullptr;
        if (rider && seat) rider->transform().SetLocalPosition(seat->localPosition());
        if (rider) rider->ActivateSittingMode();
    } else if (rider) {
        rider->RideBike();
        if (seat) engine::Tweens::LocalMove(rider->transform(), seat->localPosition(), kClimbSeconds);
        // Longer than the 0.6 s climb, so he is seated before the engine starts.
        co_await engine::WaitSeconds(0.75f);
    }

    AudioManagerMain* audio = AudioManagerMain::instance.get();
    if (audio) audio->Play(GameTags::EngineStartSFX);
    if (audio && audio->HasSound()) co_await engine::WaitSeconds(kEngineStartSeconds);

    if (LevelManager* current = LevelManager::instance.get()) current->StartGamePlayerController();
    if (UI_Manager* ui = UI_Manager::instance.get()) ui->SetPowerSliderState(false);
    // isPlaying has been false since the exit, so no later pickup can need these effects.
    if (engine::ParticleSystem* effect = greenParticles.get()) engine::Destroy(effect->sceneObject());
    if (engine::ParticleSystem* effect = redParticles.get()) engine::Destroy(effect->sceneObject());
    // Looked up again because the engine wait may have passed since the first look-up.
    if ((audio = AudioManagerMain::instance.get())) {
        audio->StopSound(GameTags::EngineStartSFX);
        audio->Play(GameTags::MotorSFX, true);
    }
}

#include "home/PlayerHomeController.h"

#include "camera/CameraRig.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "platform/physics/Rigidbody.h"
#include "ui/UI_Manager.h"

namespace {
// Seconds between Start and the first steering, while the camera blends to the base.
constexpr float kStartDelay = 0.52f;
}  // namespace

void PlayerHomeController::SetPlayerBike(Bike& value) {
    playerBike = &value;
    value.SetBikeAvatar();
    if (LevelManager* level = LevelManager::instance.get()) level->RandomEnemyAvatar();

    // A leader rider of an earlier bike who is still in the scene gives way to the new one.
    if (Charcter_OnBike* previous = charcter_OnBike.get(); previous && previous != value.charcter_OnBike.get())
        engine::Destroy(previous->sceneObject());
    charcter_OnBike = value.charcter_OnBike;
    if (Charcter_OnBike* rider = charcter_OnBike.get()) rider->isGangLeader = true;
}

void PlayerHomeController::SetRigidBodyKinamtic(bool value) {
    if (engine::Rigidbody* body = rb.get()) body->SetKinematic(value);
}

void PlayerHomeController::StartPLaying() {
    if (engine::Rigidbody* body = rb.get()) startRotation = body->rotation();
    StartRoutine(WaitStartPlaying());
}

engine::Routine PlayerHomeController::WaitStartPlaying() {
    if (CameraRig* rig = CameraRig::instance.get()) rig->GoToHomeCam();
    co_await engine::WaitSeconds(kStartDelay);
    if (Charcter_OnBike* rider = charcter_OnBike.get()) rider->transform().SetRotation(engine::kIdentityQuat);
    isPlaying = true;
    if (PlayerController* gang = playerController.get()) gang->SetTextActiveState(true);
}

void PlayerHomeController::StopPlaying() {
    if (const LevelManager* level = LevelManager::instance.get(); level && level->isInGamePlay) return;
    isPlaying = false;
    if (CameraRig* rig = CameraRig::instance.get()) rig->StopHomeCameraFollow();
    if (UI_Manager* ui = UI_Manager::instance.get()) ui->DeactivateJoyStick();
    if (engine::Rigidbody* body = rb.get()) body->SetVelocity({0, 0, 0});
    if (Charcter_OnBike* rider = charcter_OnBike.get()) rider->CallLoseAnim();
    if (Bike* bike = playerBike.get()) bike->sceneObject().SetActive(false);
}

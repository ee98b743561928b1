#include "home/PlayerHomeController.h"

#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "platform/physics/Rigidbody.h"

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

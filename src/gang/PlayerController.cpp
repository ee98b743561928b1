// PlayerController: the start of the run, steering and leaning, the forward ride, the stop of the run.
// The formation is in PlayerControllerFormation.cpp, the leader duel in PlayerControllerFight.cpp.
#include "gang/PlayerController.h"

#include <cmath>

#include "audio/Vibration.h"
#include "camera/CameraRig.h"
#include "game/GameTags.h"
#include "gang/Bike.h"
#include "home/HomeArena_Manager.h"
#include "home/PlayerHomeController.h"
#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/audio/AudioTweens.h"
#include "platform/input/Input.h"
#include "ui/UI_Manager.h"

using engine::Vec3;

void PlayerController::Start() {
    screenWidth = float(engine::Screen::width());
    newScreenRange = {-0.5f, 1.5f};
    initialSize = {0, 1};
    followTransformRange = ClamedDistance * 0.6f;
    StartRoutine(SetupConnectionPoints());
}

void PlayerController::StartPlaying() { StartRoutine(SPawnBikes()); }

engine::Routine PlayerController::SPawnBikes() {
    // The bikes the home phase parked at the gate join first, one after the other.
    std::vector<engine::Ref<engine::SceneObject>> parked;
    for (engine::SceneObject* o : engine::FindObjectsWithTag(GameTags::bikeOnGate)) parked.emplace_back(o);
    for (const engine::Ref<engine::SceneObject>& ref : parked) {
        engine::SceneObject* object = ref.get();
        if (!object) continue;  // gone while the previous one joined
        object->SetTag(GameTags::bike);
        if (Bike* bike = object->GetComponent<Bike>()) AddCollectableCharcter(*bike);
        co_await engine::WaitSeconds(0.15f);
    }
    co_await engine::WaitSeconds(0.25f);

    ReSetupMinMaxXPos();
    if (UI_Manager* ui = UI_Manager::instance.get()) ui->ActivateMoveTutorial();
    if (HomeArena_Manager* home = HomeArena_Manager::instance.get()) home->DeactivateItems();
    if (CameraRig* rig = CameraRig::instance.get()) rig->GoToPLayCam();
    if (PlayerHomeController* homeController = GetComponent<PlayerHomeController>())
        homeController->SetRigidBodyKinamtic(false);

    speed = 1;
    speedTween_.Kill();
    speedTween_ = engine::Tweens::To(this, speed, movingForwardSpeed, 3);
    if (engine::AudioSource* sound = engineSound.get()) {
        sound->Play();
        volumeTween_.Kill();
        volumeTween_ = engine::TweenVolume(*sound, 1, 1.5f);
    }
    originalLerpValue = 0.5f;
    // The steering parameter starts centred too: a touch-down steers with the last parameter before the
    // finger has moved, and a parameter of 0 would throw the gang towards the left edge on the first touch.
    lerpValue = 0.5f;
    isPlaying = true;
}

void PlayerController::StopPlaying() {
    isPlaying = false;
    Vibration::Vibrate(100);
    // A stop during the start ramp must win: the ramp would otherwise raise the speed again once the
    // slow-down is over.
    speedTween_.Kill();
    speedTween_ = engine::Tweens::To(this, speed, 0.0f, 0.75f);
    if (engine::AudioSource* sound = engineSound.get()) {
        volumeTween_.Kill();
        volumeTween_ = engine::TweenVolume(*sound, 0, 1);
    }
}

float PlayerController::Remap(float In, engine::Vec2 InMinMax, engine::Vec2 OutMinMax) const {
    return OutMinMax.x + (In - InMinMax.x) * (OutMinMax.y - OutMinMax.x) / (InMinMax.y - InMinMax.x);
}

void PlayerController::Update() {
    if (stopUpdate) return;

    // The duel tap counts whether or not the run is active.
    if (startfight && requiredHits > 0 && engine::Input::GetMouseButtonDown(0) && !stopFightHit)
        StartRoutine(LeaderFightHit());

    if (!isPlaying) {
        Settle();
        if (endLineArea) MoveForward();
        return;
    }

    if (engine::Input::touchCount() > 0) {
        touch = engine::Input::GetTouch(0);
        // The window can be resized (desktop, a browser turned on its side): measure the screen with the
        // touch it is compared with.
        screenWidth = float(engine::Screen::width());
        const float x = touch.position.x;
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                Vibration::Vibrate(40);
                startPos = {x, touch.position.y, 0};
                currentPos = startPos;
                mouseDown = true;
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                mouseDown = true;
                currentPos = {x, touch.position.y, 0};
                rotationDirectionRight = x > startPos.x;
                canMoveBody = std::abs(x - startPos.x) > thresHoldScreenPos;
                originalLerpValue = x / screenWidth;
                // 2 x (fraction) - 0.5: only the middle half of the screen sweeps the road.
                lerpValue = Remap(x / screenWidth, initialSize, newScreenRange);
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                mouseDown = false;
                break;
        }
        // Each move is compared with the previous touch frame.
        startPos = currentPos;
    }

    if (mouseDown)
        Steer();
    else
        Settle();
    MoveForward();
}

void PlayerController::Steer() {
    engine::Transform* holder = playerHolder.get();
    if (!holder) return;
    // Subtracting the gang's extent keeps its outermost bikes inside the road.
    const float target = engine::Lerp(ClamedDistance.x - minXpos, ClamedDistance.y - maxXpos, lerpValue);
    Vec3 local = holder->localPosition();
    newXPos = engine::SmoothDamp(local.x, target, refVelocity, smoothTime, engine::Time::deltaTime());
    local.x = newXPos;
    holder->SetLocalPosition(local);

    if (engine::Transform* follow = camFollowObjecct.get()) {
        // The camera target follows the finger across the whole screen width, not only the middle half.
        Vec3 f = follow->localPosition();
        f.x = engine::Lerp(followTransformRange.x, followTransformRange.y, originalLerpValue);
        f.y = engine::MoveTowards(f.y, local.y, 0.1f);
        f.z = local.z;
        follow->SetLocalPosition(f);
    }

    const bool lean = rotationDirectionRight ? (newXPos < ClamedDistance.y && canMoveBody)
                                             : (newXPos > ClamedDistance.x && canMoveBody);
    if (lean)
        Lean(rotationDirectionRight);
    else
        StraightenBikes();
}

void PlayerController::Settle() {
    StraightenBikes();
    engine::Transform* holder = playerHolder.get();
    engine::Transform* follow = camFollowObjecct.get();
    if (!holder || !follow) return;
    const Vec3 local = holder->localPosition();
    Vec3 f = follow->localPosition();
    f.x = engine::Clamp(local.x, followTransformRange.x, followTransformRange.y);
    f.y = engine::MoveTowards(f.y, local.y, 0.05f);
    f.z = local.z;
    follow->SetLocalPosition(f);
}

void PlayerController::Lean(bool isRight) {
    for (const engine::Ref<Bike>& ref : bikes)
        if (Bike* bike = ref.get()) bike->GotoTwistRotation(isRight);
    for (const engine::Ref<Bike>& ref : bikes)
        if (Bike* bike = ref.get()) bike->SetSkidMarkState(true);
}

void PlayerController::StraightenBikes() {
    for (const engine::Ref<Bike>& ref : bikes)
        if (Bike* bike = ref.get()) bike->ReturnNormalRotation();
    for (const engine::Ref<Bike>& ref : bikes)
        if (Bike* bike = ref.get()) bike->SetSkidMarkState(false);
}

void PlayerController::MoveForward() {
    engine::Transform& self = transform();
    Vec3 p = self.position();
    p.z += speed * engine::Time::deltaTime();
    self.SetPosition(p);
}

/*
 * Switches views by toggling the objects of virtual cameras, and runs direct moves with two
 * tweens, one for position and one for rotation. The tweens drive the main camera itself or, under
 * an enabled brain, a virtual camera that is created at first need and then reused. Switching a
 * home, play or fight view on first kills the tweens and hides that pose, whose higher priority
 * would otherwise keep the phase camera from showing.
 */
#include "camera/CameraRig.h"

#include <algorithm>

#include "camera/CameraFollow.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

namespace {
void SetShown(const engine::Ref<engine::VirtualCamera>& camera, bool shown) {
    if (engine::VirtualCamera* c = camera.get()) c->sceneObject().SetActive(shown);
}
}  // namespace

void CameraRig::Awake() {
    if (!instance) instance = this;
    if (!mainCamera)
        if (engine::Camera* main = engine::Camera::main()) mainCamera = main;
}

void CameraRig::GoToHomeCam() {
    ReleaseDirectPose();
    SetShown(mainMenuCam, false);
    SetShown(homeCam, true);
}

void CameraRig::MainMenuZoom(float value) {
    // The sum is clamped, not the step: from 74 a value of 3 gives 75, and a negative value
    // narrows the view no further than 60.
    if (engine::VirtualCamera* camera = homeCam.get())
        camera->lens.fieldOfView = std::clamp(camera->lens.fieldOfView + value, kHomeMinFieldOfView, kHomeMaxFieldOfView);
}

void CameraRig::StopHomeCameraFollow() {
    if (engine::VirtualCamera* camera = homeCam.get()) {
        camera->follow = nullptr;
        camera->lookAt = nullptr;
    }
}

void CameraRig::GoToPLayCam() {
    if (CameraFollow* follow = cameraFollow.get()) follow->SetEnabled(false);
    ReleaseDirectPose();
    SetShown(playCam, true);
    SetShown(homeCam, false);
}

void CameraRig::StartFightCam1(bool state) {
    // Only switching on lets go of the direct pose; switching a fight view off leaves a running
    // direct move alone.
    if (state) ReleaseDirectPose();
    SetShown(fightCam, state);
}

void CameraRig::StartFightCam2(bool state) {
    if (state) ReleaseDirectPose();
    SetShown(fightCam2, state);
}

void CameraRig::LerpCameraGame(float time) {
    // An enabled follower sets its position every frame and would pull against the tween.
    if (CameraFollow* follow = cameraFollow.get()) follow->SetEnabled(false);
    MoveDirect({kGamePosition[0], kGamePosition[1], kGamePosition[2]},
               engine::Euler(kGameEuler[0], kGameEuler[1], kGameEuler[2]), time);
}

void CameraRig::GoToHomeRunCam(float time) {
    if (engine::SceneObject* pose = cameraHomeRunPos.get())
        MoveDirect(pose->transform().position(), pose->transform().rotation(), time);
}

void CameraRig::ReCalculateOffset() {
    if (CameraFollow* follow = cameraFollow.get()) follow->RecalculateOfsset();
}

engine::VirtualCamera* CameraRig::directPose() const { return directPose_.get(); }

engine::VirtualCamera& CameraRig::DirectPose() {
    if (engine::VirtualCamera* pose = directPose_.get()) return *pose;
    engine::SceneObject& object = engine::CreateObject("Rig direct pose", &transform());
    // Inactive from the start, so the new camera cannot go live at its unset pose before
    // MoveDirect has placed it.
    object.SetActive(false);
    auto& pose = object.AddComponent<engine::VirtualCamera>();
    pose.priority = kDirectPosePriority;
    pose.blendInTime = 0;  // it starts where the camera is: a cut shows nothing
    directPose_ = pose;
    return pose;
}

void CameraRig::MoveDirect(engine::Vec3 position, engine::Quat rotation, float time) {
    engine::Camera* camera = mainCamera.get();
    if (!camera) return;
    engine::Transform* mover = &camera->transform();
    const engine::CameraBrain* brain = camera->GetComponent<engine::CameraBrain>();
    if (brain && brain->isActiveAndEnabled()) {
        engine::VirtualCamera& pose = DirectPose();
        // Only a hidden pose is moved to the main camera's place and given its lens. A second move
        // while the pose is showing goes on from where the first had got to.
        if (!pose.sceneObject().activeSelf()) {
            pose.transform().SetPosition(camera->transform().position());
            pose.transform().SetRotation(camera->transform().rotation());
            pose.lens = {camera->fieldOfView, camera->nearClipPlane, camera->farClipPlane};
            pose.sceneObject().SetActive(true);
        }
        mover = &pose.transform();
    }
    // Tweens of an earlier move would keep writing to the same transform, toward the old goal.
    move_.Kill();
    turn_.Kill();
    move_ = engine::Tweens::Move(*mover, position, time);
    turn_ = engine::Tweens::Rotate(*mover, rotation, time);
}

void CameraRig::ReleaseDirectPose() {
    // Killing the tweens matters without a pose too: they may be driving the main camera itself.
    move_.Kill();
    turn_.Kill();
    if (engine::VirtualCamera* pose = directPose_.get()) pose->sceneObject().SetActive(false);
}

#include "camera/CameraRig.h"

#include <algorithm>

#include "platform/camera/VirtualCamera.h"

void CameraRig::Awake() {
    if (!instance) instance = this;
}

void CameraRig::GoToHomeCam() {
    if (mainMenuCam) mainMenuCam->sceneObject().SetActive(false);
    if (homeCam) homeCam->sceneObject().SetActive(true);
}

void CameraRig::MainMenuZoom(float value) {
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
    if (playCam) playCam->sceneObject().SetActive(true);
    if (homeCam) homeCam->sceneObject().SetActive(false);
}

void CameraRig::StartFightCam1(bool state) {
    if (fightCam) fightCam->sceneObject().SetActive(state);
}

void CameraRig::StartFightCam2(bool state) {
    if (fightCam2) fightCam2->sceneObject().SetActive(state);
}

#include "camera/CameraRig.h"

#include "platform/camera/VirtualCamera.h"

void CameraRig::Awake() {
    if (!instance) instance = this;
}

void CameraRig::GoToPLayCam() {
    if (playCam) playCam->sceneObject().SetActive(true);
    if (homeCam) homeCam->sceneObject().SetActive(false);
}

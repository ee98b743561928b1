/*
 * Fills an empty camera reference from this object, then writes the chosen depth mode to it.
 */
#include "camera/CameraDepthEnable.h"

void CameraDepthEnable::Apply() {
    if (!mainCamera)
        if (engine::Camera* own = GetComponent<engine::Camera>()) mainCamera = own;
    if (engine::Camera* camera = mainCamera.get()) camera->depthTextureMode = depthTextureMode;
}

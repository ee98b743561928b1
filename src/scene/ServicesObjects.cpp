/*
 * Creates the camera rig and the settings holder as objects of their own and adds the home
 * controller to the gang's existing root.
 */
#include "scene/ServicesObjects.h"

#include "camera/CameraRig.h"
#include "gang/PlayerController.h"
#include "home/PlayerHomeController.h"
#include "platform/Engine.h"
#include "platform/camera/VirtualCamera.h"
#include "ui/SettingsHolder.h"

namespace scene {

void BuildServicesObjects(engine::SceneObject& gangRoot, engine::VirtualCamera& runCamera) {
    auto& rig = engine::CreateObject("CameraRig").AddComponent<CameraRig>();
    rig.playCam = engine::Ref<engine::VirtualCamera>(runCamera);

    auto& home = gangRoot.AddComponent<PlayerHomeController>();
    // Looked up once, here, so the root must already carry its PlayerController.
    home.playerController = engine::Ref<PlayerController>(gangRoot.GetComponent<PlayerController>());

    engine::CreateObject("Settings").AddComponent<SettingsHolder>();
}

}  // namespace scene

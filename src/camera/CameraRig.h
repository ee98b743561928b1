#pragma once
// The scene's camera switcher: each phase has its own virtual camera, and the rig shows one by activating
// its object and deactivating the previous one (the camera brain blends between them). So far the switches
// from the menu to the home camera and from the home to the run camera, the home camera's zoom as the
// leader grows, and freezing the home camera; the fight cameras and the follower come with the rig's own work.
#include "platform/Engine.h"

namespace engine {
class VirtualCamera;
}

class CameraRig : public engine::Component {
public:
    static constexpr float kHomeMinFieldOfView = 60;  // degrees
    static constexpr float kHomeMaxFieldOfView = 75;  // degrees

    static inline engine::Ref<CameraRig> instance;

    engine::Ref<engine::VirtualCamera> mainMenuCam;  // scene-set: the menu view, live until the home phase
    engine::Ref<engine::VirtualCamera> homeCam;  // scene-set: follows the leader in the home arena
    engine::Ref<engine::VirtualCamera> playCam;  // scene-set: follows the gang during the run
    engine::Ref<engine::VirtualCamera> fightCam;   // scene-set: close-up of the end-line fight (may be none)
    engine::Ref<engine::VirtualCamera> fightCam2;  // scene-set: the leaders' duel (may be none)

    void Awake() override;  // registers; a second rig is ignored silently

    void GoToHomeCam();           // the home phase begins: mainMenuCam's object inactive, homeCam's active
    // The leader grew: homeCam's vertical field of view widens by value degrees, kept within [60, 75].
    void MainMenuZoom(float value);
    void StopHomeCameraFollow();  // a loss in the base: homeCam drops its targets, so the view stays put
    void GoToPLayCam();  // the run begins: playCam's object active, homeCam's inactive
    void StartFightCam1(bool state);  // fightCam's object active or inactive
    void StartFightCam2(bool state);  // fightCam2's object active or inactive
};

#pragma once
// The scene's camera switcher: each phase has its own virtual camera, and the rig shows one by activating
// its object and deactivating the previous one; the camera brain on the main camera blends between them.
// The rig also widens the home camera as the leader grows, can freeze it, and moves the main camera
// straight to fixed poses.
//
// The brain sets the main camera every frame while any virtual camera is live, so a tween of the main
// camera itself would be undone at once. A direct move therefore goes through a pose of the rig's own: a
// virtual camera above every other, cut to where the main camera is and tweened from there, so the picture
// follows the tween exactly; the next switch to a phase camera lets go of it and the brain blends from
// wherever the move had got to. Without a working brain the main camera itself is tweened.
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace engine {
class Camera;
class VirtualCamera;
}  // namespace engine
class CameraFollow;

class CameraRig : public engine::Component {
public:
    static constexpr float kHomeMinFieldOfView = 60;  // degrees
    static constexpr float kHomeMaxFieldOfView = 75;  // degrees
    static constexpr int kDirectPosePriority = 1000;  // above every phase camera
    static constexpr float kGameEuler[3] = {35.3f, 0, 0};            // LerpCameraGame's rotation, degrees
    static constexpr float kGamePosition[3] = {0, 30.18f, -479};     // ... and position

    static inline engine::Ref<CameraRig> instance;

    engine::Ref<engine::Camera> mainCamera;          // scene-set; empty: the engine's main camera
    engine::Ref<engine::VirtualCamera> mainMenuCam;  // scene-set: the menu view, live until the home phase
    engine::Ref<engine::VirtualCamera> homeCam;      // scene-set: follows the leader in the home arena
    engine::Ref<engine::VirtualCamera> playCam;      // scene-set: follows the gang during the run
    engine::Ref<engine::VirtualCamera> fightCam;     // scene-set: close-up of the end-line fight (may be none)
    engine::Ref<engine::VirtualCamera> fightCam2;    // scene-set: the leaders' duel (may be none)
    engine::Ref<CameraFollow> cameraFollow;          // scene-set: a follower on the camera (may be none)
    engine::Ref<engine::SceneObject> cameraHomeRunPos;  // scene-set: a fixed pose for GoToHomeRunCam

    void Awake() override;  // registers (a second rig is ignored silently); fills mainCamera when empty

    void GoToHomeCam();           // the home phase begins: mainMenuCam's object inactive, homeCam's active
    // The leader grew: homeCam's vertical field of view widens by value degrees, kept within [60, 75].
    void MainMenuZoom(float value);
    void StopHomeCameraFollow();  // a loss in the base: homeCam drops its targets, so the view stays put
    void GoToPLayCam();  // the run begins: cameraFollow off, playCam's object active, homeCam's inactive
    void StartFightCam1(bool state);  // fightCam's object active or inactive
    void StartFightCam2(bool state);  // fightCam2's object active or inactive
    // cameraFollow off; the main camera to Euler (35.3, 0, 0) at (0, 30.18, -479) over `time` seconds.
    void LerpCameraGame(float time);
    void GoToHomeRunCam(float time = 0.5f);  // the main camera to cameraHomeRunPos's pose over `time` seconds
    void ReCalculateOffset();                // cameraFollow's offset from the current positions

    // The rig's own pose while a direct move shows (active), else null or inactive. For tests and tools.
    engine::VirtualCamera* directPose() const;

private:
    void MoveDirect(engine::Vec3 position, engine::Quat rotation, float time);
    void ReleaseDirectPose();  // before any phase camera goes live
    engine::VirtualCamera& DirectPose();

    engine::Ref<engine::VirtualCamera> directPose_;
    engine::Tween move_, turn_;
};

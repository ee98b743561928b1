#pragma once
// Position jitter of a camera for scene events and buttons: each step moves it by a uniform offset in
// [-m, m] on x and y (steps add up), and the stop puts it back where it was when the shake began. One per
// scene: a second removes its own scene object. On a camera driven by the camera brain the brain sets the
// pose every frame, so the scene puts this on a camera of its own or on a camera the brain does not drive;
// the run's hit shake is the run camera's noise stage instead.
#include "platform/Engine.h"
#include "platform/Math.h"

namespace engine {
class Camera;
}

class CameraShake : public engine::Component {
public:
    static constexpr float kRepeatSeconds = 0.005f;  // between jitter steps (at most one a frame in practice)
    static constexpr float kStopDelay = 0.1f;        // StopShaking's grace, seconds

    static inline engine::Ref<CameraShake> instance;

    float shakeTime = 0.5f;              // seconds, scene-set
    float shakeMagnetude = 0.05f;        // world units, scene-set
    engine::Ref<engine::Camera> mainCamera;  // scene-set; empty: the camera on this object
    float endshakeTime = 0.5f;           // seconds, scene-set
    float endshakeMagnetude = 0.1f;      // world units, scene-set
    engine::Vec3 cameraInitialPosition{0, 0, 0};  // where a stop puts the camera

    void Awake() override;  // registers; a duplicate destroys its own scene object
    void Start() override;  // fills mainCamera from this object when empty

    void ShakeIt();         // jitter now and every 0.005 s, stopped after shakeTime
    void WeakShake();       // the same
    void ShakeItDeath();    // the stronger shake: endshakeMagnetude for endshakeTime
    void StartShaking();    // jitter until StopShaking
    void StopShaking();     // stops 0.1 s later
    void ShakeItIEnumerator();  // a routine: one jitter a frame for shakeTime of summed frame time, then back

    void StartCameraShaking();  // one jitter step of shakeMagnetude
    void StopCameraShaking();   // cancels the repeated steps; the camera back at cameraInitialPosition
    void StartEndCameraShaking();
    void StopEndCameraShaking();

private:
    engine::Transform* CameraTransform();
    void Remember();
    void Jitter(float magnitude);
    engine::Routine ShakeFor();
};

/*
 * Displaces a camera by random steps, then puts it back at the position noted when the shake
 * began. Each public shake calls Remember before its first step, because a position read after a
 * jitter would already be off. The steps come either from repeated delayed calls, ended by a
 * delayed stop, or from a routine that counts frame time. The kinds share cameraInitialPosition
 * and the component's delayed calls, so one stop ends both the normal and the stronger repeated
 * shake.
 */
#include "camera/CameraShake.h"

#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"

void CameraShake::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(sceneObject());
        // Leaves before the assignment below, so the first shaker stays registered.
        return;
    }
    instance = this;
}

void CameraShake::Start() {
    if (!mainCamera)
        if (engine::Camera* own = GetComponent<engine::Camera>()) mainCamera = own;
}

engine::Transform* CameraShake::CameraTransform() {
    engine::Camera* camera = mainCamera.get();
    return camera ? &camera->transform() : nullptr;
}

void CameraShake::Remember() {
    if (engine::Transform* t = CameraTransform()) cameraInitialPosition = t->position();
}

void CameraShake::Jitter(float m) {
    engine::Transform* t = CameraTransform();
    if (!t) return;
    const float u = engine::Random::Looks().Value(), v = engine::Random::Looks().Value();
    // Maps a draw from 0..1 to -m..m: with m 0.05, a draw of 0 gives -0.05, 0.5 gives 0 and 1
    // gives 0.05. Depth is left alone.
    t->SetPosition(t->position() + engine::Vec3(2 * m * u - m, 2 * m * v - m, 0));
}

void CameraShake::ShakeIt() {
    Remember();
    StartCameraShaking();
    // The first step was made directly above, so the repeats begin one interval later.
    InvokeRepeating([this] { StartCameraShaking(); }, kRepeatSeconds, kRepeatSeconds);
    Invoke([this] { StopCameraShaking(); }, shakeTime);
}

void CameraShake::WeakShake() { ShakeIt(); }

void CameraShake::ShakeItDeath() {
    Remember();
    StartEndCameraShaking();
    InvokeRepeating([this] { StartEndCameraShaking(); }, kRepeatSeconds, kRepeatSeconds);
    Invoke([this] { StopEndCameraShaking(); }, endshakeTime);
}

void CameraShake::StartShaking() {
    Remember();
    // No step is made directly here, so the repeats begin without delay. No stop is scheduled
    // either.
    InvokeRepeating([this] { StartCameraShaking(); }, 0, kRepeatSeconds);
}

void CameraShake::StopShaking() {
    Invoke([this] { StopCameraShaking(); }, kStopDelay);
}

void CameraShake::ShakeItIEnumerator() {
    Remember();
    StartRoutine(ShakeFor());
}

engine::Routine CameraShake::ShakeFor() {
    const engine::NextFrame aFrame;
    float elapsed = 0;
    while (elapsed < shakeTime) {
        // One step a frame, so the count follows the frame rate: frames of 0.02 s and a shakeTime
        // of 0.5 s give about 25 steps.
        Jitter(shakeMagnetude);
        elapsed += engine::Time::deltaTime();
        co_await aFrame;
    }
    // The routine is not a delayed call that CancelInvoke would end, so it puts the camera back
    // itself.
    if (engine::Transform* t = CameraTransform()) t->SetPosition(cameraInitialPosition);
}

void CameraShake::StartCameraShaking() { Jitter(shakeMagnetude); }

void CameraShake::StopCameraShaking() {
    // Delayed calls are this component's only timed work besides the routine: cancelling them all ends the
    // repeated steps (and any stop still pending, which would only put the camera back again).
    CancelInvoke();
    if (engine::Transform* t = CameraTransform()) t->SetPosition(cameraInitialPosition);
}

void CameraShake::StartEndCameraShaking() { Jitter(endshakeMagnetude); }

void CameraShake::StopEndCameraShaking() { StopCameraShaking(); }

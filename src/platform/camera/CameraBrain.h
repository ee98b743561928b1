#pragma once
// The camera brain sits on the main camera's object and shows the live virtual camera: the active one with
// the highest priority, the most recently activated winning a tie. When another camera goes live the brain
// blends position, rotation and lens to it over its blend time (the new camera's own, else the brain's
// default), eased in and out; a switch during a blend starts from wherever the blend had got to. With no
// active virtual camera the brain leaves the camera alone (a tween or a follow component may move it).
//
// It runs in the engine's camera step (step 7, after LateUpdate) once InstallCameras() has been called.
#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Object.h"
#include "platform/camera/VirtualCamera.h"

namespace engine {

class CameraBrain : public Component {
public:
    CameraBrain();

    float defaultBlend = 2;           // seconds; 0 cuts
    Ease blendEase = Ease::InOutSine;
    bool ignoreTimeScale = false;     // blend and damp on real time (a paused game still moves the camera)

    VirtualCamera* activeVirtualCamera() const { return live_.get(); }  // the camera shown or blended to
    bool isBlending() const { return blending_; }
    float blendProgress() const;             // 0..1 of the running blend, before easing; 1 when not blending
    const CameraState& output() const { return output_; }  // the pose given to the camera last frame

    // Picks the live camera, advances the active virtual cameras and the blend by dt seconds, and moves
    // this object (and the fov and clip planes of its Camera) to the result.
    void ManualUpdate(float dt);

    // The engine's camera step: every active brain, with its own time.
    static void UpdateAll();

private:
    VirtualCamera* PickLive() const;

    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> from_;   // the outgoing camera while it stays active: blend from its moving pose
    CameraState fromSnapshot_;  // ... else from this pose, frozen at the switch
    CameraState output_;
    float blendTime_ = 0;
    float blendElapsed_ = 0;
    bool blending_ = false;
    bool hasOutput_ = false;
};

// Installs the brains' update as the engine's camera step. Safe to call more than once.
void InstallCameras();

}  // namespace engine

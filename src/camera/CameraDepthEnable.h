#pragma once
// Asks a camera for a depth texture (for effects that read depth): sets its mode at the start step.
#include "platform/Engine.h"
#include "platform/camera/Camera.h"

class CameraDepthEnable : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;  // scene-set; empty: the camera on this object
    engine::DepthTextureMode depthTextureMode = engine::DepthTextureMode::Depth;  // scene-set

    void Start() override { Apply(); }
    void Apply();  // also after the settings are edited
};

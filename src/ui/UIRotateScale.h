#pragma once
// Spins an image in while it grows from nothing: over `duration` seconds the scale goes 0 to 1 (not
// snapped at the end) and the spin slows linearly from duration × 500 degrees per second to 0. Once, on
// game time, each time it is enabled or started.
#include "platform/Engine.h"
#include "ui/IUiEffect.h"

namespace engine {
class Image;
}

class UIRotateScale : public engine::Component, public IUiEffect {
public:
    float duration = 1.5f;
    engine::Ref<engine::Image> image;  // scene-set: the element that spins

    void OnEnable() override;     // StartEffect
    void OnDisable() override;    // PauseEffect
    void StartEffect() override;
    void PauseEffect() override;  // stops where it is

private:
    engine::Routine SpinIn();
    engine::RoutineHandle effectCorotine;
};

#pragma once
// Wiggles its element about z: 0 to fromAngle in a quarter of `duration`, to toAngle in half of it, back to
// 0 in the last quarter, then `delay` seconds of rest, for ever, on real time.
#include "platform/Engine.h"
#include "ui/IUiEffect.h"

class UIShaker : public engine::Component, public IUiEffect {
public:
    float duration = 0;   // scene-set: seconds of one wiggle
    float delay = 0;      // scene-set: real seconds of rest between wiggles
    float fromAngle = 0;  // degrees
    float toAngle = 0;    // degrees
    bool startAutomaticly = false;

    void OnEnable() override;
    void OnDisable() override;    // PauseEffect
    void StartEffect() override;
    void PauseEffect() override;  // stops and puts the rotation back to (0, 0, 0)

private:
    engine::Routine Shake();
    float delayWait = 0;
    engine::RoutineHandle effectCorotine;
};

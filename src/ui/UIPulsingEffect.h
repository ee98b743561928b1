#pragma once
// Pulses its element between scale 1 and scaleMultiplier: `duration` seconds for the grow and the shrink
// together, then `delay` seconds of rest, for ever, on real time (it runs on while the game is paused).
#include "platform/Engine.h"
#include "ui/IUiEffect.h"

class UIPulsingEffect : public engine::Component, public IUiEffect {
public:
    float duration = 0;  // scene-set: seconds of one pulse
    float delay = 0;     // scene-set: real seconds of rest between pulses
    float scaleMultiplier = 1.15f;
    bool startAutomaticly = false;  // pulse as soon as enabled

    void OnEnable() override;   // takes `delay` as the rest from now on; starts when startAutomaticly
    void OnDisable() override;  // PauseEffect
    void StartEffect() override;  // two calls run two pulses
    void PauseEffect() override;  // stops and puts the scale back to 1
    // The duration applies from the next half pulse; the delay only after the next enable.
    void ChangeDuration(float newDuration, float newDelay);

private:
    engine::Routine Pulse();
    float delayWait = 0;  // the rest, as `delay` was at the last enable
    engine::RoutineHandle effectCorotine;
};

#pragma once
// Bobs its object up and down: each frame it moves by sin(game time × speed) × magnitude, so the height of
// the bob follows the frame rate. The speed is picked at random in [0.6, 1.1] at the start step, so
// neighbours bob out of step.
#include "platform/Engine.h"

class SinWaveMovment : public engine::Component {
public:
    float magnitude = 0.15f;  // world units per frame at the peak (scene-set)

    void Start() override;
    void Update() override;

private:
    float speed = 1;
};

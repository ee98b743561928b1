#pragma once
// The run's engine loop, one voice: the gang's engine sound is the audio manager's "Motor" voice (the
// manager plays it at the hand-over, the gang fades it in and out), and its pitch rises with the gang's
// speed, from lowPitch standing to highPitch at cruising speed.
#include "platform/Engine.h"

class PlayerController;

class MotorPitch : public engine::Component {
public:
    engine::Ref<PlayerController> gang;  // scene-set
    float lowPitch = 0.8f;                // at a standstill
    float highPitch = 1.25f;              // at the gang's cruising speed and above

    // Hands the gang the manager's "Motor" voice (after every awake step, so the voice exists) and switches
    // off the gang's own engine voice if the scene gave it one.
    void Start() override;
    void Update() override;  // the pitch follows the speed

    // lowPitch..highPitch for a speed of 0..cruise (clamped); lowPitch when cruise is not positive.
    float PitchFor(float speed, float cruise) const;
};

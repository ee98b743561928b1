#pragma once
// Idle motion for things that wait to be picked up: a gentle bob, a steady spin and a breathing scale,
// all about the object's rest pose (taken at its start step). Purely a look: it reads game time and draws
// no random numbers, and neighbouring objects drift out of step by their position along the track.
#include "platform/Component.h"
#include "platform/Math.h"

namespace scene::art {

class Hover : public engine::Component {
public:
    float bobHeight = 0.15f;        // world units up and down from the rest height
    float bobPeriod = 1.6f;         // seconds per bob
    float spinSpeed = 0;            // degrees per second about the local up axis
    float pulse = 0;                // scale swings by this fraction (0.1: from 0.9 to 1.1 times)
    float pulsePeriod = 1.0f;       // seconds per pulse

    void Start() override;
    void Update() override;

private:
    engine::Vec3 restPosition_{0, 0, 0};
    engine::Vec3 restScale_{1, 1, 1};
    float phase_ = 0;
    float angle_ = 0;
    engine::Quat restRotation_ = engine::kIdentityQuat;
};

}  // namespace scene::art

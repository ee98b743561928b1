#pragma once
// Spins its object about an axis at a steady speed (wheels, props). SetSpeed eases to a new speed.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Transform.h"

enum class RotateSpace { Local, World };

class Rotate : public engine::Component {
public:
    engine::Vec3 axis{0, 1, 0};
    float speed = 150;  // degrees per second
    RotateSpace space = RotateSpace::Local;

    void Update() override;
    // Tweens speed to targetSpeed over timeValue seconds (the tweening service's default ease).
    void SetSpeed(float targetSpeed, float timeValue = 1);
};

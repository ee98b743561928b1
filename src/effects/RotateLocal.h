#pragma once
// Turns its object by the Euler angles `axis` × `speed` degrees per second, on its own local rotation.
#include "platform/Engine.h"

class RotateLocal : public engine::Component {
public:
    engine::Vec3 axis{0, 1, 0};  // scene-set
    float speed = 10;            // degrees per second along `axis` (scene-set)

    void Update() override;
};

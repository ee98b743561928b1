#pragma once
// Orbits its object about the vertical line through `target`, `speed` degrees every frame: the orbit is as
// fast as the frame rate.
#include "platform/Engine.h"

class RotateAround : public engine::Component {
public:
    engine::Ref<engine::Transform> target;  // scene-set
    float speed = 1;                        // degrees per frame (scene-set)

    void Update() override;
};

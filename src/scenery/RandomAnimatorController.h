#pragma once
// Gives its own object's animator one of `runtimeAnimatorControllers`, picked at random at its start step.
#include <vector>

#include "platform/Engine.h"
#include "platform/animation/AnimatorController.h"

class RandomAnimatorController : public engine::Component {
public:
    std::vector<engine::SharedAnimatorController> runtimeAnimatorControllers;  // scene-set

    void Start() override;
};

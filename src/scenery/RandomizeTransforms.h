#pragma once
// Shuffles a group of objects along the track's depth at its start step: each swaps its local z with a
// randomly chosen member of the group (possibly itself), keeping its own x and y.
#include <vector>

#include "platform/Engine.h"

class RandomizeTransforms : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> transforms;  // scene-set

    void Start() override;
    void RandomizeArray();
};

#pragma once
// Draws its own object's mesh renderer with one of `materials`, picked at random at its start step.
#include <vector>

#include "platform/Engine.h"
#include "platform/rendering/Material.h"

class RandomMaterial : public engine::Component {
public:
    std::vector<engine::SharedMaterial> materials;  // scene-set

    void Start() override;
};

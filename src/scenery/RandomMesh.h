#pragma once
// Shows one of `meshes`, picked at random at its start step, on its own object's mesh renderer.
#include <vector>

#include "platform/Engine.h"
#include "platform/graphics/RenderFrame.h"

class RandomMesh : public engine::Component {
public:
    std::vector<engine::MeshId> meshes;  // scene-set

    void Start() override;
};

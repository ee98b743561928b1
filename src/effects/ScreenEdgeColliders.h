#pragma once
// Puts a trigger line along the bottom edge of the main camera's view at its awake step: a new child
// "lowerEdge" tagged "end", whose edge runs from the view's lower left to its lower right corner (world x
// and y at the near plane).
#include "platform/Engine.h"

namespace engine {
class Camera;
}

class ScreenEdgeColliders : public engine::Component {
public:
    void Awake() override;

private:
    engine::Ref<engine::Camera> camera;
};

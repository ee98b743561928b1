#pragma once
// Scrolls the main texture of a mesh renderer (its own material copy) by `speed` texture units per second:
// 1 is one whole repeat.
#include "platform/Engine.h"

namespace engine {
class MeshRenderer;
}

class TextureOfssetAnim : public engine::Component {
public:
    engine::Vec2 speed{0, 0};                        // texture units per second (scene-set)
    engine::Ref<engine::MeshRenderer> meshRenderer;  // scene-set

    void Update() override;

private:
    engine::Vec2 currentSpeed{0, 0};  // the offset so far
};

#pragma once
// Shows one of `images` on a world sprite, picked anew every time its object is enabled.
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Sprite.h"

namespace engine {
class SpriteRenderer;
}

class RandomSprite : public engine::Component {
public:
    std::vector<engine::Sprite> images;    // scene-set
    engine::Ref<engine::SpriteRenderer> image;  // scene-set

    void OnEnable() override;
};

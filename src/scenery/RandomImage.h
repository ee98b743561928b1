#pragma once
// Shows one of `images` on a UI image, picked anew every time its object is enabled.
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
}

class RandomImage : public engine::Component {
public:
    std::vector<engine::Sprite> images;  // scene-set
    engine::Ref<engine::Image> image;    // scene-set

    void OnEnable() override;
};

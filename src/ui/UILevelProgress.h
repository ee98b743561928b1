#pragma once
// A row of level-step images: the steps already reached show activeSprite, the current one is lit white.
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
}

class UILevelProgress : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> levelsimages;  // scene-set: one per step
    engine::Sprite activeSprite;                            // scene-set: a reached step

    // Steps 0 .. n-1 reached and step n lit, n = value clamped to 0 .. (images - 1). No images: nothing.
    void SetImageActive(int value);
    void ActivateLast();  // every step reached
};

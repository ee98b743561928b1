#pragma once
// A flip-book that fades away: over `duration` seconds (game time) it shows the next sprite every frame
// while the image goes from opaque white to transparent, then hides its own object. The sprite index
// carries over to the next run. With no sprites it does nothing.
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Sprite.h"
#include "ui/IUiEffect.h"

namespace engine {
class Image;
}

class UITextureAnimate : public engine::Component, public IUiEffect {
public:
    std::vector<engine::Sprite> sprites;  // scene-set
    float duration = 1.5f;
    engine::Ref<engine::Image> image;     // scene-set
    int currentNumber = 0;                // the next sprite shown

    void OnEnable() override;      // StartEffect
    void StartEffect() override;   // no handle is kept
    void PauseEffect() override {}  // does nothing: the flip-book always runs to its end

private:
    engine::Routine Animate();
};

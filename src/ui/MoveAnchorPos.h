#pragma once
// Slides its element in each time it is shown: anchored x to 0, then a 0.5 s tween to xPos (y kept).
#include "platform/Engine.h"

class MoveAnchorPos : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.5f;
    float xPos = 0;  // scene-set: the anchored x it slides to

    void OnEnable() override;
};

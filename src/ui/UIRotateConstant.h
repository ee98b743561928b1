#pragma once
// Turns an element about the view axis at `speed` degrees per second of game time, for ever.
#include "platform/Engine.h"

namespace engine {
class RectTransform;
}

class UIRotateConstant : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectTransform;  // scene-set
    float speed = 10;  // degrees per second

    void Update() override;
};

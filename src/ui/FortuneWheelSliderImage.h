#pragma once
// An image that follows a slider along x: value 0 at moveRange.x, 1 at moveRange.y (anchored units).
#include "platform/Engine.h"
#include "platform/Math.h"

namespace engine {
class RectTransform;
}

class FortuneWheelSliderImage : public engine::Component {
public:
    engine::Vec2 moveRange{-175, 175};
    engine::Ref<engine::RectTransform> rectTransform;  // scene-set

    void OnWheelSliderValueChanged(float value);  // value clamped to 0..1; anchored y kept
};

#pragma once
// A three-layer value bar: each layer's local x scale is its length (0..1). A new value reaches the front
// layer in 0.3 s, the middle one in 0.5 s and the back one in 0.75 s, which leaves a trailing band behind
// a falling value.
#include "platform/Engine.h"

class HealthSlider : public engine::Component {
public:
    static constexpr float kFrontSeconds = 0.3f, kMiddleSeconds = 0.5f, kBackSeconds = 0.75f;

    engine::Ref<engine::Transform> mainHealthSlider, secondSlider, thirdSlider;  // scene-set: front, middle, back

    // From the front layer's length to `value` after `delayTime` game seconds; nothing while the widget's
    // object is not shown.
    void ChangeHealthValue(float value, float delayTime);

private:
    engine::Routine Slide(float from, float to, float delay);
};

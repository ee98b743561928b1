#pragma once
// Easing curves: f(0) = 0 and f(1) = 1 for every kind (back and elastic overshoot in between).
namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

float Evaluate(Ease ease, float t);  // t in [0, 1]

}  // namespace engine

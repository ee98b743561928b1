#pragma once
// A button that bounces before it acts: a press tweens the element to `target` and back, `duration`
// seconds in all, and only then calls `onClick` (the button's real listeners). While blockUI is set no UI
// element reacts during the bounce.
#include "platform/Ease.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/ui/UiEvent.h"

class ButtonClickTween : public engine::Component {
public:
    engine::Vec3 target{0.9f, 0.9f, 0.9f};  // the pressed scale
    engine::Ease easing = engine::Ease::OutQuad;
    float duration = 0.2f;  // seconds of the whole bounce
    bool blockUI = true;
    engine::UiEvent<> onClick;  // scene-set: what the button does

    void Awake() override;  // becomes the click listener of the button on this object
    void Tween();
};

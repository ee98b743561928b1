#pragma once
// A hint that flashes and goes: each time it is shown, `flashsCount` pulses of the group's opacity
// (1 → 0.6 → 1, `flashTime` seconds each way), a 0.6 s fade to 0, then the object is destroyed
// (destroyObj) or the group's object hidden. Game time.
#include "platform/Engine.h"

namespace engine {
class GroupFader;
}

class HintAnimateCanvas : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.6f;

    engine::Ref<engine::GroupFader> canvasGroup;  // scene-set
    int flashsCount = 4;
    float flashTime = 0.4f;
    bool destroyObj = false;

    void OnEnable() override;

private:
    engine::Routine Animate();
    void SetAlpha(float alpha);
};

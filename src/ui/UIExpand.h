#pragma once
// Breathes its element between the scale it had when enabled (the rest size) and toSize: `duration`
// seconds out, `duration` back, `delay` seconds of rest, for ever, on game time. While canExpand is false
// time runs on but the scale is left alone (the shop's buy button expands only while affordable).
#include "platform/Engine.h"
#include "platform/Math.h"

class UIExpand : public engine::Component {
public:
    bool canExpand = true;
    float duration = 0.5f;                  // scene-set
    float delay = 0.5f;                     // scene-set: game seconds of rest
    engine::Vec3 toSize{1.1f, 1.1f, 1.1f};  // scene-set: the target local scale

    void OnEnable() override;

private:
    engine::Routine Expand();
    float delayWait = 0;
    engine::Vec3 restSize{1, 1, 1};
};

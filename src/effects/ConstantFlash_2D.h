#pragma once
// Pulses a sprite between half-transparent and white for ever, `duration` seconds each way.
#include "platform/Engine.h"

namespace engine {
class SpriteRenderer;
}

class ConstantFlash_2D : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRend;  // scene-set
    float duration = 0.75f;                          // seconds per half of a pulse (scene-set)

    void Update() override;

private:
    engine::Color lerPColor{1, 1, 1, 0.5f};
    float currentTime = 0;
    bool change = false;  // false: brightening towards white; true: dimming back
};

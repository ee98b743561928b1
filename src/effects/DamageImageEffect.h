#pragma once
// A full-screen colour flash: `duration` seconds from the resting colour to the flash colour and as long
// back. Two pairs: damage (myColor) and gold (myColor2). The clock is one field: a flash started while
// another runs restarts it, and both routines advance it until they end.
#include "platform/Engine.h"
#include "platform/Math.h"

namespace engine {
class Image;
}

class DamageImageEffect : public engine::Component {
public:
    float duration = 0.2f;  // seconds of each half
    engine::Ref<engine::Image> myimage;  // scene-set; the image on this object when empty
    engine::Color myColor{1, 0, 0, 0.5f}, colorTranspaarent{1, 0, 0, 0};    // damage: flash, resting
    engine::Color myColor2{1, 0.85f, 0.2f, 0.5f}, colorTranspaarent2{1, 0.85f, 0.2f, 0};  // gold
    float currentTime = 0;

    void Awake() override;
    void DamageEffect();
    void GoldEffect();

private:
    engine::Routine Flash(engine::Color first, engine::Color second);
    void SetColor(const engine::Color& c);
};

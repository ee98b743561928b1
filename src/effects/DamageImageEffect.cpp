/*
 * Blends an image from a resting colour to a flash colour and back, one step per frame, in a
 * single routine that each effect starts with its own pair of colours.
 */
#include "effects/DamageImageEffect.h"

#include "platform/Time.h"
#include "platform/ui/Image.h"

void DamageImageEffect::Awake() {
    if (!myimage)
        if (engine::Image* own = GetComponent<engine::Image>()) myimage = own;
}

void DamageImageEffect::DamageEffect() {
    currentTime = 0;
    StartRoutine(Flash(colorTranspaarent, myColor));
}

void DamageImageEffect::GoldEffect() {
    currentTime = 0;
    StartRoutine(Flash(colorTranspaarent2, myColor2));
}

void DamageImageEffect::SetColor(const engine::Color& c) {
    if (engine::Image* image = myimage.get()) image->color = c;
}

engine::Routine DamageImageEffect::Flash(engine::Color first, engine::Color second) {
    while (currentTime < duration) {
        // With duration 0.2 and currentTime 0.05 the fraction is 0.25, so an alpha going from 0 to
        // 0.5 stands at 0.125. A duration of 0 skips both loops, so it is never a divisor.
        SetColor(first + (second - first) * (currentTime / duration));
        currentTime += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    currentTime = 0;
    while (currentTime < duration) {
        SetColor(second + (first - second) * (currentTime / duration));
        currentTime += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

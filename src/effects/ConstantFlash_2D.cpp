/*
 * Fades a sprite between white and lerPColor and back, over and over; change picks the direction
 * and flips after each duration.
 */
#include "effects/ConstantFlash_2D.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/rendering/SpriteRenderer.h"

void ConstantFlash_2D::Update() {
    currentTime += engine::Time::deltaTime();
    // A duration of 0 or less skips the division and goes straight to the end colour.
    const float fraction = duration > 0 ? std::clamp(currentTime / duration, 0.0f, 1.0f) : 1.0f;
    const engine::Color white = engine::Colors::kWhite;
    const engine::Color colour = change ? white + (lerPColor - white) * fraction : lerPColor + (white - lerPColor) * fraction;
    if (engine::SpriteRenderer* sprite = spriteRend.get()) sprite->color = colour;
    if (currentTime > duration) {
        currentTime = 0;
        change = !change;
    }
}

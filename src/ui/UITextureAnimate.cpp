/*
 * Steps through the sprites one per frame in a coroutine that fades the image and finally switches
 * its own object off.
 */
#include "ui/UITextureAnimate.h"

#include "platform/Time.h"
#include "platform/ui/Image.h"

void UITextureAnimate::OnEnable() { StartEffect(); }

void UITextureAnimate::StartEffect() {
    // Animate takes a modulo by the sprite count, so it must not start on an empty list.
    if (!sprites.empty()) StartRoutine(Animate());
}

engine::Routine UITextureAnimate::Animate() {
    const engine::Color opaque{1, 1, 1, 1}, clear{1, 1, 1, 0};
    const int n = int(sprites.size());
    for (float t = 0; t < duration;) {
        // With 4 sprites, -1 becomes 3.
        currentNumber = ((currentNumber % n) + n) % n;  // a scene value out of range wraps
        if (engine::Image* target = image.get()) {
            target->sprite = sprites[size_t(currentNumber)];
            target->color = engine::LerpColor(opaque, clear, t / duration);
        }
        currentNumber = (currentNumber + 1) % n;
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    sceneObject().SetActive(false);
}

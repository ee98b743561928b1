/*
 * Runs one fade in and out per enable; hiding the object at the end lets the next showing start it
 * again.
 */
#include "ui/AnimateImageAlpha.h"

#include "platform/Time.h"
#include "platform/ui/Image.h"

void AnimateImageAlpha::OnEnable() { StartRoutine(Animate()); }

engine::Routine AnimateImageAlpha::Animate() {
    const engine::Color clearBlack{0, 0, 0, 0}, white{1, 1, 1, 1};
    for (auto [from, to] : {std::pair{clearBlack, white}, std::pair{white, clearBlack}}) {
        for (float t = 0; t < timeTo;) {
            t += engine::Time::unscaledDeltaTime();
            // Colour and alpha move together: halfway in, all four channels are 0.5.
            if (engine::Image* target = image.get()) target->color = engine::LerpColor(from, to, t / timeTo);
            co_await engine::NextFrame{};
        }
    }
    sceneObject().SetActive(false);
}

/*
 * Starting stores the handle that PauseEffect stops; the routine turns and scales the image by the
 * time elapsed so far.
 */
#include "ui/UIRotateScale.h"

#include "platform/Time.h"
#include "platform/ui/Image.h"

void UIRotateScale::OnEnable() { StartEffect(); }

void UIRotateScale::OnDisable() { PauseEffect(); }

void UIRotateScale::StartEffect() { effectCorotine = StartRoutine(SpinIn()); }

void UIRotateScale::PauseEffect() {
    if (effectCorotine) StopRoutine(effectCorotine);
}

engine::Routine UIRotateScale::SpinIn() {
    for (float t = 0; t < duration;) {
        const float dt = engine::Time::deltaTime();
        if (engine::Image* target = image.get()) {
            engine::Transform& element = target->transform();
            // With duration 1.5 the spin is 750 degrees per second at t = 0 and 250 at t = 1.
            element.SetLocalRotation(element.localRotation() * engine::Euler(0, 0, dt * (duration - t) * 500));
            element.SetLocalScale(engine::Vec3(t / duration));
        }
        // Added last, so the first frame draws scale 0 and the final one a scale just under 1.
        t += dt;
        co_await engine::NextFrame{};
    }
}

/*
 * Turns an element back and forth in an endless coroutine driven by unscaled time, so it keeps
 * moving while the game's time scale is zero.
 */
#include "ui/UIShaker.h"

#include "platform/Time.h"

void UIShaker::OnEnable() {
    if (!startAutomaticly) return;
    delayWait = delay;
    StartEffect();
}

void UIShaker::OnDisable() { PauseEffect(); }

void UIShaker::StartEffect() { effectCorotine = StartRoutine(Shake()); }

void UIShaker::PauseEffect() {
    if (effectCorotine) StopRoutine(effectCorotine);
    transform().SetLocalEulerAngles(engine::Vectors::kZero);
}

engine::Routine UIShaker::Shake() {
    for (;;) {
        const struct {
            float from, to, share;
        } legs[] = {{0, fromAngle, 0.25f}, {fromAngle, toAngle, 0.5f}, {toAngle, 0, 0.25f}};
        for (const auto& leg : legs) {
            // The shares add up to 1: a duration of 2 gives legs of 0.5, 1 and 0.5 seconds.
            const float seconds = duration * leg.share;
            for (float t = 0; t < seconds;) {
                t += engine::Time::unscaledDeltaTime();
                // The angles are read again each frame and z alone is replaced.
                engine::Vec3 angles = transform().localEulerAngles();
                angles.z = engine::Lerp(leg.from, leg.to, t / seconds);
                transform().SetLocalEulerAngles(angles);
                co_await engine::NextFrame{};
            }
        }
        co_await engine::WaitRealSeconds(delayWait);
    }
}

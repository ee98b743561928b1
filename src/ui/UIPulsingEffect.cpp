/*
 * StartEffect stores the routine's handle, which PauseEffect uses to stop it; disabling goes
 * through PauseEffect too, so the element is left at scale 1.
 */
#include "ui/UIPulsingEffect.h"

#include "platform/Time.h"

void UIPulsingEffect::OnEnable() {
    delayWait = delay;
    if (startAutomaticly) StartEffect();
}

void UIPulsingEffect::OnDisable() { PauseEffect(); }

void UIPulsingEffect::StartEffect() { effectCorotine = StartRoutine(Pulse()); }

void UIPulsingEffect::PauseEffect() {
    if (effectCorotine) StopRoutine(effectCorotine);
    transform().SetLocalScale(engine::Vectors::kOne);
}

void UIPulsingEffect::ChangeDuration(float newDuration, float newDelay) {
    duration = newDuration;
    delay = newDelay;
}

engine::Routine UIPulsingEffect::Pulse() {
    for (;;) {
        for (int half = 0; half < 2; ++half) {
            // Read again for each half, so a new duration is picked up without a restart.
            const float h = duration * 0.5f;
            const float from = half == 0 ? 1 : scaleMultiplier, to = half == 0 ? scaleMultiplier : 1;
            for (float t = 0; t < h;) {
                t += engine::Time::unscaledDeltaTime();
                // With scaleMultiplier 1.15, the middle of the growing half gives 1 + 0.15 * 0.5 =
                // 1.075; the clamp makes the step that passes h land on the end value.
                transform().SetLocalScale(engine::Vec3(from + (to - from) * engine::Clamp01(t / h)));
                co_await engine::NextFrame{};
            }
        }
        co_await engine::WaitRealSeconds(delayWait);
    }
}

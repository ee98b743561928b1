/*
 * Enabling records the current scale as the rest size and copies delay before the loop starts, so
 * a later change of delay counts from the next enable.
 */
#include "ui/UIExpand.h"

#include "platform/Time.h"

void UIExpand::OnEnable() {
    delayWait = delay;
    restSize = transform().localScale();
    StartRoutine(Expand());
}

engine::Routine UIExpand::Expand() {
    for (;;) {
        for (int leg = 0; leg < 2; ++leg) {
            // Both legs run between two fixed scales, so no error builds up over the rounds.
            const engine::Vec3 from = leg == 0 ? restSize : toSize, to = leg == 0 ? toSize : restSize;
            for (float t = 0; t < duration;) {
                t += engine::Time::deltaTime();
                if (canExpand) transform().SetLocalScale(engine::Lerp(from, to, t / duration));
                co_await engine::NextFrame{};
            }
        }
        co_await engine::WaitSeconds(delayWait);
    }
}

/*
 * One endless routine moves the element by speed times frame time, right and then left, and ends
 * by itself only if the element is gone.
 */
#include "ui/UIMoveHorizontal.h"

#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

void UIMoveHorizontal::OnEnable() { moverotine = StartRoutine(Drift()); }

engine::Routine UIMoveHorizontal::Drift() {
    for (;;) {
        for (float direction : {1.0f, -1.0f}) {
            for (;;) {
                engine::RectTransform* rect = rectTransform.get();
                if (!rect) co_return;
                engine::Transform& t = rect->transform();
                // Tested before the step, so an element already past an end turns at once; the
                // last step may overshoot the end by up to one frame's travel.
                if (direction > 0 ? t.localPosition().x >= kReach : t.localPosition().x <= -kReach) break;
                t.SetLocalPosition(t.localPosition() + engine::Vec3(direction * speed * engine::Time::deltaTime(), 0, 0));
                co_await engine::NextFrame{};
            }
        }
        co_await engine::NextFrame{};  // never spins within one frame, whatever the speed
    }
}

/*
 * Pulses a group's opacity in a coroutine started on enable, then switches the object off.
 */
#include "ui/UI_FlashEffect.h"

#include "platform/Time.h"
#include "platform/ui/GroupFader.h"

void UI_FlashEffect::OnEnable() {
    // Reset before the routine starts: Flash counts on from this member, so a second showing would
    // otherwise end without a flash.
    currentFlashesCount = 0;
    StartRoutine(Flash());
}

engine::Routine UI_FlashEffect::Flash() {
    for (; currentFlashesCount < flashesCount; ++currentFlashesCount) {
        for (auto [from, to] : {std::pair{0.5f, 1.0f}, std::pair{1.0f, 0.5f}}) {
            for (float t = 0; t < flashDuration;) {
                if (engine::GroupFader* group = canvasGroup.get()) group->SetAlpha(engine::Lerp(from, to, t / flashDuration));
                t += engine::Time::deltaTime();
                co_await engine::NextFrame{};
            }
        }
    }
    sceneObject().SetActive(false);
}

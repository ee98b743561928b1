/*
 * Plays pulses, a fade and then removal as one routine per showing. With the defaults the pulses
 * take about 3.2 s and the whole hint about 3.8 s.
 */
#include "ui/HintAnimateCanvas.h"

#include "platform/Time.h"
#include "platform/ui/GroupFader.h"

void HintAnimateCanvas::OnEnable() { StartRoutine(Animate()); }

void HintAnimateCanvas::SetAlpha(float alpha) {
    if (engine::GroupFader* group = canvasGroup.get()) group->SetAlpha(alpha);
}

engine::Routine HintAnimateCanvas::Animate() {
    for (int i = 0; i < flashsCount; ++i)
        for (auto [from, to] : {std::pair{1.0f, 0.6f}, std::pair{0.6f, 1.0f}})
            for (float t = 0; t <= flashTime;) {
                // Drawn before t advances, so each half starts exactly at its first value; a
                // flashTime of 0 shows the end value instead of dividing by zero.
                SetAlpha(engine::Lerp(from, to, flashTime > 0 ? t / flashTime : 1));
                t += engine::Time::deltaTime();
                co_await engine::NextFrame{};
            }
    for (float t = 0; t <= kFadeSeconds;) {
        SetAlpha(engine::Lerp(1, 0, t / kFadeSeconds));
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (destroyObj) {
        engine::Destroy(sceneObject());
    } else if (engine::GroupFader* group = canvasGroup.get()) {
        group->sceneObject().SetActive(false);
    }
}

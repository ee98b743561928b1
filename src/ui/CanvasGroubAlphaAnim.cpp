/*
 * Runs opacity fades as routines, in real time, so they also advance while game time is stopped.
 */
#include "ui/CanvasGroubAlphaAnim.h"

#include "platform/Time.h"
#include "platform/ui/GroupFader.h"

void CanvasGroubAlphaAnim::OnEnable() {
    // A group set in the scene wins over the object's own.
    if (!canvasGroup)
        if (engine::GroupFader* own = GetComponent<engine::GroupFader>()) canvasGroup = own;
    FadeIn();
}

void CanvasGroubAlphaAnim::FadeIn() { StartRoutine(Fade(0, 1, false)); }

void CanvasGroubAlphaAnim::FadeOut(bool disappear) { StartRoutine(Fade(1, 0, disappear)); }

void CanvasGroubAlphaAnim::SetAlpha(float alpha) {
    if (engine::GroupFader* group = canvasGroup.get()) group->SetAlpha(alpha);
}

engine::Routine CanvasGroubAlphaAnim::Fade(float from, float to, bool disappear) {
    if (!disappear) {
        SetAlpha(from);
        co_await engine::WaitRealSeconds(delayWait);
    }
    for (float t = 0; t <= timeAll;) {
        t += engine::Time::unscaledDeltaTime();
        // A timeAll of 0 jumps straight to the end value instead of dividing by zero.
        SetAlpha(engine::Lerp(from, to, timeAll > 0 ? t / timeAll : 1));
        co_await engine::NextFrame{};
    }
    // Lands exactly on the end value before any hiding.
    SetAlpha(to);
    if (disappear) sceneObject().SetActive(false);
}

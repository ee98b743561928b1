/*
 * Fades a group up and down from Update, turning round whenever the timer passes the duration.
 */
#include "ui/UI_ConstantFlash.h"

#include "platform/Time.h"
#include "platform/ui/GroupFader.h"

void UI_ConstantFlash::Update() {
    currentTime += engine::Time::deltaTime();
    // A zero duration must not be divided by.
    const float t = duration > 0 ? currentTime / duration : 1;
    if (engine::GroupFader* group = canvasGroup.get())
        group->SetAlpha(change ? engine::Lerp(0.4f, 0.9f, t) : engine::Lerp(0.9f, 0.4f, t));
    if (currentTime > duration) {
        currentTime = 0;
        change = !change;
    }
}

/*
 * Closes a prize popup with a fade in game time and restores it when this object is next enabled.
 */
#include "ui/PrizeUIObject.h"

#include "platform/Time.h"
#include "platform/ui/GroupFader.h"

void PrizeUIObject::OnEnable() {
    if (engine::SceneObject* button = closeButton.get()) button->SetActive(true);
    // A popup closed before faded to nothing and stopped reacting: shown again, it must be seen and work.
    if (engine::GroupFader* popup = winPrize.get()) {
        popup->SetAlpha(1);
        popup->interactable = true;
    }
}

void PrizeUIObject::OnCloseRewardButtonPressed() { StartRoutine(Close()); }

engine::Routine PrizeUIObject::Close() {
    // Input and the close button go first, so the popup cannot be pressed again during the fade.
    if (engine::GroupFader* popup = winPrize.get()) popup->interactable = false;
    if (engine::SceneObject* button = closeButton.get()) button->SetActive(false);
    for (float t = 0;;) {
        t += engine::Time::deltaTime();
        // Looked up every frame, since the popup may disappear while the routine waits.
        engine::GroupFader* popup = winPrize.get();
        if (!popup) co_return;
        popup->SetAlpha(engine::Lerp(1, 0, t / kCloseSeconds));
        // Tested after the alpha is set, so the popup reaches 0 before it is hidden.
        if (t >= kCloseSeconds) {
            popup->sceneObject().SetActive(false);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

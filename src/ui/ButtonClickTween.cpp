/*
 * Puts a scale bounce between the button's click and this component's own event. Both tweens are
 * created at once, and the delay puts them in sequence.
 */
#include "ui/ButtonClickTween.h"

#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDispatcher.h"

void ButtonClickTween::Awake() {
    if (engine::Button* button = GetComponent<engine::Button>())
        button->onClick.AddListener([self = engine::Ref<ButtonClickTween>(*this)] {
            if (self) self->Tween();
        });
}

void ButtonClickTween::Tween() {
    engine::Ref<engine::InputDispatcher> dispatcher;
    if (engine::InputDispatcher* current = engine::InputDispatcher::current()) {
        current->SetEnabled(!blockUI);
        dispatcher = current;
    }
    const engine::Vec3 rest = transform().localScale();
    const float half = duration * 0.5f;
    engine::Tweens::Scale(transform(), target, half).SetEase(easing);
    // With duration 0.2, the return starts at 0.1 s and ends at 0.2 s.
    engine::Tweens::Scale(transform(), rest, half)
        .SetDelay(half)
        .OnComplete([self = engine::Ref<ButtonClickTween>(*this), dispatcher] {
            // Input comes back through the captured dispatcher even if this component is gone.
            if (engine::InputDispatcher* d = dispatcher.get()) d->SetEnabled(true);
            if (self) self->onClick.Invoke();
        });
}

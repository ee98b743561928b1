/*
 * Turns pointer events into a pressed state, a tint and a click. Each change of the two state
 * flags is followed by ApplyTint, which works the colour out from both.
 */
#include "platform/ui/Button.h"

#include "platform/SceneObject.h"

namespace engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
    ApplyTint();
}

void Button::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // Otherwise switching it on again would bring back the pressed tint.
    if (!value) pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    // Disabled wins over pressed.
    if (Graphic* g = targetGraphic.get()) g->SetStateTint(!interactable_ ? disabledTint : pressed_ ? pressedTint : normalTint);
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable_) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::Click() {
    // Checked here as well, because code can call Click without any touch.
    if (!interactable_ || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace engine

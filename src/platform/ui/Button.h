#pragma once
// A button: click listeners, an interactable switch, and a tint on its target graphic while pressed or
// switched off.
#include "platform/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Button : public Component, public PointerHandler {
public:
    UiEvent<> onClick;
    Ref<Graphic> targetGraphic;   // default: the graphic on the same object
    Color normalTint{1, 1, 1, 1};
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool pressed() const { return pressed_; }
    // Clicks it as a touch would (when interactable and active).
    void Click();

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

private:
    void ApplyTint();
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine

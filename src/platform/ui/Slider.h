#pragma once
// A horizontal slider: dragging along its rectangle sets a value between min and max; the fill and the
// handle follow the value.
#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Slider : public Component, public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fillRect;    // stretched from the left edge to the value
    Ref<RectTransform> handleRect;  // anchored at the value
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);                    // clamps, rounds, notifies on change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void Start() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEvent& e) override { DragTo(e.position); }
    void OnDrag(const PointerEvent& e) override { DragTo(e.position); }

private:
    void DragTo(Vec2 screen);
    void UpdateVisuals();
    float Clean(float v) const;
    float value_ = 0;
};

}  // namespace engine

/*
 * Keeps a value within its limits and mirrors it in the fill and handle. A press or drag becomes a
 * share of the slider's width, then a value passed to SetValue, which notifies listeners only on a
 * change.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/SceneObject.h"

namespace engine {

float Slider::Clean(float v) const {
    // The limits may be given in reverse order, so they are sorted before clamping.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const { return minValue == maxValue ? 0 : InverseLerp(minValue, maxValue, value_); }

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float cleaned = Clean(v);
    // Comparing the cleaned value keeps a drag within the same whole number from notifying again.
    if (cleaned == value_) return;
    value_ = cleaned;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::DragTo(Vec2 screen) {
    if (!interactable) return;
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    UiRect r = rect->rect();
    Vec2 local = rect->ScreenToLocal(screen);
    // In a rectangle from -100 to 100, a local x of 50 gives 0.75; with limits 0 and 10 that is
    // 7.5, rounded to 8 for whole numbers.
    float t = r.size.x > 0 ? Clamp01((local.x - r.min.x) / r.size.x) : 0;
    SetValue(LerpUnclamped(minValue, maxValue, t));
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {t, 1};
        fill->sizeDelta = {0, 0};
        fill->pivot = {0, 0.5f};
        fill->SetAnchoredPosition({0, 0});
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {t, 0.5f};
        handle->anchorMax = {t, 0.5f};
        handle->SetAnchoredPosition({0, 0});
    }
}

}  // namespace engine

/*
 * Expresses the screen's safe area as anchors of the element's RectTransform, adding one if it is
 * missing. Update compares the insets and screen size with those of the last fit, so the anchors
 * are rewritten only after a change.
 */
#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void SafeArea::Awake() { Fit(); }

void SafeArea::Update() {
    if (Screen::safeAreaInsets() != fitted_ || Screen::width() != fittedWidth_ || Screen::height() != fittedHeight_)
        Fit();
}

void SafeArea::Fit() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) rect = &sceneObject().AddComponent<RectTransform>();
    const ScreenInsets& in = Screen::safeAreaInsets();
    const float w = float(Screen::width()), h = float(Screen::height());
    // Anchors as shares of the full-screen parent; insets larger than the screen leave an empty area.
    const float left = std::min(in.left / w, 1.0f), bottom = std::min(in.bottom / h, 1.0f);
    rect->anchorMin = {left, bottom};
    // On a screen 1000 wide, insets of 50 and 100 give anchors 0.05 and 0.9. The max keeps the
    // right and top anchors from crossing the left and bottom ones.
    rect->anchorMax = {std::max(left, 1 - in.right / w), std::max(bottom, 1 - in.top / h)};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {0, 0};
    rect->SetAnchoredPosition({0, 0});
    fitted_ = in;
    fittedWidth_ = Screen::width();
    fittedHeight_ = Screen::height();
}

}  // namespace engine

/*
 * Restarts the slide on every enable; the reset gives the tween its starting point.
 */
#include "ui/MoveAnchorPos.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

void MoveAnchorPos::OnEnable() {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->SetAnchoredX(0);
    engine::UiTweens::AnchoredX(*rect, xPos, kSlideSeconds);
}

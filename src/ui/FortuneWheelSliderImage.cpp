/*
 * Maps a slider value to a position: with the default range, 0.5 gives x 0.
 */
#include "ui/FortuneWheelSliderImage.h"

#include "platform/ui/RectTransform.h"

void FortuneWheelSliderImage::OnWheelSliderValueChanged(float value) {
    if (engine::RectTransform* rect = rectTransform.get()) rect->SetAnchoredX(engine::Lerp(moveRange.x, moveRange.y, value));
}

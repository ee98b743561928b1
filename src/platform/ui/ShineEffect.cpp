/*
 * Update turns elapsed time into a sweep phase from 0 to 1, or -1 while pausing or switched off,
 * and Emit draws the band at that phase or nothing.
 */
#include "platform/ui/ShineEffect.h"

#include <cmath>

#include "platform/Time.h"

namespace engine {

void ShineEffect::Update() {
    if (!play) {
        clock_ = 0;
        phase_ = -1;
        return;
    }
    float cycle = sweepSeconds + pauseSeconds;
    // With 0.6 s of sweep and 1.4 s of pause, a clock of 0.3 gives phase 0.5, and from 0.6 to 2
    // the band rests.
    clock_ = std::fmod(clock_ + Time::unscaledDeltaTime(), cycle > 0 ? cycle : 1);
    phase_ = clock_ < sweepSeconds ? clock_ / sweepSeconds : -1;
}

void ShineEffect::Emit(std::vector<UiQuad>& out, float alpha) {
    if (!play || phase_ < 0) return;
    Vec2 center, size;
    float rotation;
    rect_->ScreenPlacement(center, size, rotation);
    UiQuad q;
    q.shape = UiShape::Rect;
    float band = size.x * width;
    float travel = size.x + band * 2;
    // The centre runs from one band width left of the element to one band width right of it.
    q.center = {center.x - size.x * 0.5f - band + travel * phase_, center.y};
    q.size = {band, size.y * 2};
    q.rotation = rotation + angle;
    q.color = drawColor(alpha);
    q.color.a *= std::sin(phase_ * kPi);  // fades in and out at the edges
    q.clipRect = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, center.x + size.x * 0.5f,
                  center.y + size.y * 0.5f};
    out.push_back(q);
}

}  // namespace engine

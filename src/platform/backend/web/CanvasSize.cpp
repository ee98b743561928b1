/*
 * Computes the canvas's pixel size, the fraction of the device's resolution to draw at, and the
 * safe-area insets in canvas pixels. Only DrawingScale keeps state between calls: OnFrame counts
 * late frames in windows, and runs of bad or steady windows move step_, an index into kSteps where
 * a higher index means a smaller scale. SetDevicePixelRatio can also change the scale but does not
 * report it, so scale() has to be read again afterwards.
 */
#include "platform/backend/web/CanvasSize.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

BackingSize ComputeBackingSize(double cssWidth, double cssHeight, double devicePixelRatio, long maxPixels) {
    if (!std::isfinite(devicePixelRatio) || devicePixelRatio <= 0) devicePixelRatio = 1;
    if (!std::isfinite(cssWidth) || cssWidth < 0) cssWidth = 0;
    if (!std::isfinite(cssHeight) || cssHeight < 0) cssHeight = 0;
    double w = cssWidth * devicePixelRatio;
    double h = cssHeight * devicePixelRatio;
    const bool capped = maxPixels > 0 && w * h > double(maxPixels);
    if (capped) {
        // The square root spreads the area's excess over both sides: 4000 × 4000 under a cap of
        // 4,000,000 gives 0.5, so 2000 × 2000.
        const double shrink = std::sqrt(double(maxPixels) / (w * h));
        w = std::floor(w * shrink);  // rounded down, so that the cap really holds
        h = std::floor(h * shrink);
    }
    // Otherwise rounded, not truncated: 390 CSS pixels at a ratio of 2.75 are 1072.5 device pixels, and the
    // browser shows the nearest whole number of them.
    BackingSize size;
    size.width = int(std::clamp(std::lround(w), 1L, 16384L));
    size.height = int(std::clamp(std::lround(h), 1L, 16384L));
    return size;
}

void DrawingScale::SetDevicePixelRatio(double ratio) {
    ratio_ = std::isfinite(ratio) && ratio > 0 ? ratio : 1;
    step_ = std::min(step_, lowestStep());
}

double DrawingScale::floor() const { return kSteps[lowestStep()]; }

// The last step that still leaves one device pixel per CSS pixel. At a ratio of 1.2, step 2 gives
// 10/12 × 1.2 = 1 and passes, while step 3 gives 0.9 and does not; the 1e-9 absorbs rounding in
// such exact cases.
int DrawingScale::lowestStep() const {
    int lowest = 0;
    while (lowest + 1 < int(std::size(kSteps)) && kSteps[lowest + 1] * ratio_ >= 1.0 - 1e-9) ++lowest;
    return lowest;
}

// Leaves step_, steadyWindowsToStepUp_ and windowsSinceStepUp_ alone, so a lengthened wait
// survives a resize or a pause.
void DrawingScale::Settle() {
    settle_ = kSettleFrames;
    frames_ = misses_ = 0;
    badWindows_ = steadyWindows_ = 0;
}

bool DrawingScale::OnFrame(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kPauseSeconds) {
        Settle();
        return false;
    }
    if (settle_ > 0) {
        --settle_;
        return false;
    }
    ++frames_;
    misses_ += seconds > kMissedSeconds;
    if (frames_ < kWindowFrames) return false;
    const int misses = misses_;
    frames_ = misses_ = 0;
    // Counted before the verdict: two bad windows right after a step up make this 2, within the
    // limit of 3 below, and the wait doubles, at first from 4 steady windows to 8.
    if (windowsSinceStepUp_ >= 0) ++windowsSinceStepUp_;
    if (misses >= kMissesToStepDown) {
        steadyWindows_ = 0;
        if (++badWindows_ < kBadWindowsToStepDown || step_ == lowestStep()) return false;
        // Straight back down after a step up: that size is too much for now, so wait longer next time.
        if (windowsSinceStepUp_ >= 0 && windowsSinceStepUp_ <= kBadWindowsToStepDown + 1)
            steadyWindowsToStepUp_ = std::min(steadyWindowsToStepUp_ * 2, kMaxSteadyWindowsToStepUp);
        windowsSinceStepUp_ = -1;
        // The cap keeps the index inside kSteps: a double step from 3 stops at 4 at the furthest.
        step_ = std::min(step_ + (misses >= kMissesToStepTwice ? 2 : 1), lowestStep());
        Settle();
        return true;
    }
    badWindows_ = 0;
    // A window with 2 or 3 misses is neither bad nor steady and breaks both runs.
    if (misses > kMissesToStepUp || step_ == 0) {
        steadyWindows_ = 0;
        return false;
    }
    if (++steadyWindows_ < steadyWindowsToStepUp_) return false;
    windowsSinceStepUp_ = 0;
    --step_;
    Settle();
    return true;
}

ScreenInsets SafeAreaOnCanvas(const CanvasPlacement& canvas, double left, double right, double top, double bottom,
                              double viewportWidth, double viewportHeight) {
    const double cssLeft = canvas.cssOrigin.x, cssTop = canvas.cssOrigin.y;
    const double cssRight = viewportWidth - (cssLeft + canvas.cssSize.x);
    const double cssBottom = viewportHeight - (cssTop + canvas.cssSize.y);
    const double sx = double(canvas.pixelWidth) / double(canvas.cssSize.x > 0 ? canvas.cssSize.x : 1);
    const double sy = double(canvas.pixelHeight) / double(canvas.cssSize.y > 0 ? canvas.cssSize.y : 1);
    // Example: an inset of 47 with a gap of 20 at scale 3 gives 81 canvas pixels. A negative gap,
    // where the canvas runs past the viewport, counts as 0.
    auto over = [](double inset, double gap, double scale) {
        if (!std::isfinite(inset) || !std::isfinite(gap)) return 0.0f;
        return float(std::max(0.0, inset - std::max(0.0, gap)) * scale);
    };
    return {over(left, cssLeft, sx), over(right, cssRight, sx), over(top, cssTop, sy), over(bottom, cssBottom, sy)};
}

}  // namespace engine

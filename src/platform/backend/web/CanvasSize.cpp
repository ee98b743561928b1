#include "platform/backend/web/CanvasSize.h"

#include <algorithm>
#include <cmath>

namespace engine {

BackingSize ComputeBackingSize(double cssWidth, double cssHeight, double devicePixelRatio, long maxPixels) {
    if (!std::isfinite(devicePixelRatio) || devicePixelRatio <= 0) devicePixelRatio = 1;
    if (!std::isfinite(cssWidth) || cssWidth < 0) cssWidth = 0;
    if (!std::isfinite(cssHeight) || cssHeight < 0) cssHeight = 0;
    double w = cssWidth * devicePixelRatio;
    double h = cssHeight * devicePixelRatio;
    const bool capped = maxPixels > 0 && w * h > double(maxPixels);
    if (capped) {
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

}  // namespace engine

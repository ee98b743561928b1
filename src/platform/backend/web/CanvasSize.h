#pragma once
// How big the canvas's backing store is made: its layout size times the device pixel ratio, so that a
// phone draws at its real resolution, but never more than kMaxBackingPixels (a large monitor at a high
// ratio would otherwise cost more fill than the game's look gains).
#include "platform/Screen.h"
#include "platform/backend/web/PointerRouter.h"

namespace engine {

struct BackingSize {
    int width = 1;   // pixels, at least 1
    int height = 1;
};

inline constexpr long kMaxBackingPixels = 4'000'000;  // a 1290 × 2796 phone fits; a 4K column does not

// cssWidth, cssHeight: the canvas's layout size in CSS pixels; devicePixelRatio: the page's (0, negative or
// not finite counts as 1). The shape is kept when the cap applies.
BackingSize ComputeBackingSize(double cssWidth, double cssHeight, double devicePixelRatio,
                               long maxPixels = kMaxBackingPixels);

// The viewport's safe-area insets (CSS pixels: left, right, top, bottom) as canvas pixels: only what
// reaches past the canvas's own margin on the page counts, scaled by the canvas's backing store.
ScreenInsets SafeAreaOnCanvas(const CanvasPlacement& canvas, double left, double right, double top, double bottom,
                              double viewportWidth, double viewportHeight);

}  // namespace engine

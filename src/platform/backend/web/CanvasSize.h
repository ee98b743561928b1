#pragma once
// How big the canvas's backing store is made: its layout size times the device pixel ratio, so that a
// phone draws at its real resolution, but never more than kMaxBackingPixels (a large monitor at a high
// ratio would otherwise cost more fill than the game's look gains).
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

}  // namespace engine

#pragma once
// How big the canvas's backing store is made: its layout size times the device pixel ratio, so that a
// phone draws at its real resolution, but never more than kMaxBackingPixels (a large monitor at a high
// ratio would otherwise cost more fill than the game's look gains). A device that cannot fill that many
// pixels in time draws fewer: DrawingScale steps the ratio down while frames are missed and back up when
// they no longer are.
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

// How much of the device's resolution the canvas is drawn at: 1 while the game keeps its frame rate; a
// step lower at a time while it sustains missed frames (two when half of them miss), never below 2/3 of the
// device's pixels across (at a ratio of 3, the resolution of a ratio of 2, where the distance-field text
// still has two device pixels to every CSS pixel) nor below one device pixel per CSS pixel; a step back up
// after a run of steady frames, waiting twice as long each time a step up failed at once. A device that
// keeps up never leaves 1.
class DrawingScale {
public:
    static constexpr double kMissedSeconds = 1.6 / 60;  // a frame later than this missed a 60 Hz display frame
    static constexpr double kPauseSeconds = 0.25;        // a longer gap is a load or a hidden page, not a miss
    static constexpr int kWindowFrames = 30;             // frames judged together
    static constexpr int kMissesToStepDown = 4;          // in a window: under about 52 frames a second
    static constexpr int kMissesToStepTwice = 15;        // half the window: two steps at once
    static constexpr int kBadWindowsToStepDown = 2;      // in a row: a single hitch never costs resolution
    static constexpr int kMissesToStepUp = 1;            // at most, in each window of a steady run
    static constexpr int kSteadyWindowsToStepUp = 4;     // the run's first length; doubles after a failed step
    static constexpr int kMaxSteadyWindowsToStepUp = 64;
    static constexpr int kSettleFrames = 30;             // not judged after a start, a resize or a step

    // The device pixel ratio bounds the floor (see above); a ratio of 1 or less never steps.
    void SetDevicePixelRatio(double ratio);
    // One game frame's interval. True when the scale changed (the canvas must be resized).
    bool OnFrame(double seconds);
    // Forget the frames seen so far (the canvas was resized by the page: a turn, a zoom).
    void Settle();
    double scale() const { return kSteps[step_]; }
    double floor() const;

private:
    static constexpr double kSteps[] = {1.0, 11.0 / 12, 10.0 / 12, 9.0 / 12, 8.0 / 12};
    int lowestStep() const;
    double ratio_ = 1;
    int step_ = 0;
    int settle_ = kSettleFrames;
    int frames_ = 0, misses_ = 0;
    int badWindows_ = 0, steadyWindows_ = 0;
    int steadyWindowsToStepUp_ = kSteadyWindowsToStepUp;
    int windowsSinceStepUp_ = -1;  // -1: the last step was not up
};

// The viewport's safe-area insets (CSS pixels: left, right, top, bottom) as canvas pixels: only what
// reaches past the canvas's own margin on the page counts, scaled by the canvas's backing store.
ScreenInsets SafeAreaOnCanvas(const CanvasPlacement& canvas, double left, double right, double top, double bottom,
                              double viewportWidth, double viewportHeight);

}  // namespace engine

#pragma once
// The page's canvas (the element with id "canvas"): its place on the page, its layout size and its backing
// store, which Refresh keeps at layout size times the device pixel ratio, drawn lower while the device
// misses frames (see CanvasSize.h). The page's style sheet lays the canvas out; nothing here moves it.
#include "platform/Screen.h"
#include "platform/backend/web/CanvasSize.h"
#include "platform/backend/web/PointerRouter.h"

namespace engine {

class WebCanvas {
public:
    // Measures the canvas and resizes its backing store when the layout size or the pixel ratio changed
    // (a rotation, a resized window, a zoom, a move to another monitor). True when the backing size
    // changed, and on the first call. Called once a game frame: it times the frames for DrawingScale.
    bool Refresh();
    const CanvasPlacement& placement() const { return placement_; }
    // The part of the canvas that the device's notch, rounded corners or system bars cover, in canvas
    // pixels (read from the page's safe-area insets when the size changes and about once a second).
    const ScreenInsets& safeAreaPixels() const { return safeArea_; }
    double devicePixelRatio() const { return ratio_; }
    // Keeps the backing store at the full device pixels whatever the frame rate (the browser test checks
    // sizes and touch positions in device pixels, on machines of every speed).
    void KeepFullResolution(bool keep) { keepFull_ = keep; }

private:
    CanvasPlacement placement_;
    double ratio_ = 1;
    double cssWidth_ = 0, cssHeight_ = 0;
    double lastRefreshMs_ = 0;
    DrawingScale scale_;
    bool measured_ = false;
    bool keepFull_ = false;
    ScreenInsets safeArea_{};
    int framesSinceSafeArea_ = 0;
};

}  // namespace engine

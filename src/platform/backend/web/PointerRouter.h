#pragma once
// Turns the page's touch and mouse events into the engine's pointers (InputQueue). Positions arrive in
// CSS pixels of the page (the events' clientX / clientY) and leave as backing-store pixels of the canvas
// with the origin at its bottom left.
//
// One tap is one touch: a phone browser follows a tap with emulated mouse events (and some send them even
// when the touch handler refuses the default action), so mouse events are dropped while a finger is down
// and for kMouseAfterTouchMs after the last touch event. A real mouse on a touch laptop works again once the
// fingers have been off the screen that long.
#include <vector>

#include "platform/Math.h"

namespace engine {

// Where the canvas sits on the page and how big its backing store is.
struct CanvasPlacement {
    Vec2 cssOrigin{0, 0};  // CSS pixels: the canvas's top-left corner in the viewport
    Vec2 cssSize{1, 1};    // CSS pixels: its layout size
    int pixelWidth = 1;    // its backing store
    int pixelHeight = 1;
};

class PointerRouter {
public:
    static constexpr double kMouseAfterTouchMs = 1000;

    void SetCanvas(const CanvasPlacement& placement);
    const CanvasPlacement& canvas() const { return canvas_; }
    // A page position (CSS pixels from the viewport's top left) in canvas pixels from the bottom left.
    Vec2 ToPixels(Vec2 client) const;

    // Touches by the browser's identifier; times in milliseconds on any steady clock (the event's time
    // stamp). A start for a finger already down and an end or move for an unknown one are ignored.
    void TouchStart(int id, Vec2 client, double timeMs);
    void TouchMove(int id, Vec2 client, double timeMs);
    void TouchEnd(int id, Vec2 client, double timeMs);
    void TouchCancel(int id, double timeMs);

    // The mouse is one pointer, the left button (0). True when the event was used; false for other
    // buttons and for the emulated events that follow touches (the caller leaves those to the browser).
    bool MouseDown(int button, Vec2 client, double timeMs);
    bool MouseMove(Vec2 client, double timeMs);
    bool MouseUp(int button, Vec2 client, double timeMs);

    // Every finger and the mouse button are let go as cancelled (the page was hidden or lost focus), so
    // nothing stays held while no events can arrive.
    void CancelAll();

    int pointerDowns() const { return pointerDowns_; }  // pointers that went down since start-up
    int fingersDown() const { return int(touches_.size()); }
    bool mouseDown() const { return mouseDown_; }

private:
    bool Held(int id) const;
    bool MouseBlocked(double timeMs) const;

    CanvasPlacement canvas_;
    std::vector<int> touches_;  // identifiers of the fingers down
    bool mouseDown_ = false;
    bool touchedEver_ = false;
    double lastTouchMs_ = 0;
    int pointerDowns_ = 0;
};

}  // namespace engine

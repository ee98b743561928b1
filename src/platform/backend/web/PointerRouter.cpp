/*
 * Converts touch and mouse events from page coordinates to canvas pixels and passes them to
 * InputQueue as downs, moves, ups, hovers and cancels. The touch handlers record the event time
 * before anything else, and mouse presses and moves check that time and the fingers down through
 * MouseBlocked. A move or end of a press is forwarded only while its start is still recorded here.
 * SetCanvas has to follow the page's layout, since ToPixels works from the last placement it was
 * given.
 */
#include "platform/backend/web/PointerRouter.h"

#include <algorithm>

#include "platform/input/InputQueue.h"

namespace engine {

void PointerRouter::SetCanvas(const CanvasPlacement& placement) {
    canvas_ = placement;
    // A canvas laid out with no area gets a size of 1, so ToPixels does not divide by zero.
    canvas_.cssSize.x = std::max(canvas_.cssSize.x, 1.0f);
    canvas_.cssSize.y = std::max(canvas_.cssSize.y, 1.0f);
    canvas_.pixelWidth = std::max(canvas_.pixelWidth, 1);
    canvas_.pixelHeight = std::max(canvas_.pixelHeight, 1);
}

Vec2 PointerRouter::ToPixels(Vec2 client) const {
    const Vec2 local = client - canvas_.cssOrigin;
    const float sx = float(canvas_.pixelWidth) / canvas_.cssSize.x;
    const float sy = float(canvas_.pixelHeight) / canvas_.cssSize.y;
    // Page y grows downwards and canvas y upwards, hence the subtraction. With the canvas at (10,
    // 20), 400x300 in CSS pixels and 800x600 in its backing store, the page point (110, 70) is
    // (100, 50) locally and becomes (200, 500).
    return {local.x * sx, float(canvas_.pixelHeight) - local.y * sy};
}

bool PointerRouter::Held(int id) const { return std::find(touches_.begin(), touches_.end(), id) != touches_.end(); }

bool PointerRouter::MouseBlocked(double timeMs) const {
    if (!touches_.empty()) return true;
    // lastTouchMs_ starts at 0, so without touchedEver_ a mouse would be ignored during the
    // clock's first second. After a touch at 5000 ms the mouse is refused at 5999 and accepted at
    // 6000.
    return touchedEver_ && timeMs - lastTouchMs_ < kMouseAfterTouchMs;
}

void PointerRouter::TouchStart(int id, Vec2 client, double timeMs) {
    touchedEver_ = true;
    lastTouchMs_ = timeMs;
    if (Held(id)) return;
    // A mouse press still held when a finger lands is over: two pointers must never come from one hand.
    if (mouseDown_) {
        InputQueue::PointerCancel(InputQueue::kMousePointerId);
        mouseDown_ = false;
    }
    touches_.push_back(id);
    ++pointerDowns_;
    InputQueue::PointerDown(id, ToPixels(client));
}

void PointerRouter::TouchMove(int id, Vec2 client, double timeMs) {
    touchedEver_ = true;
    lastTouchMs_ = timeMs;
    if (Held(id)) InputQueue::PointerMove(id, ToPixels(client));
}

void PointerRouter::TouchEnd(int id, Vec2 client, double timeMs) {
    touchedEver_ = true;
    lastTouchMs_ = timeMs;
    if (!Held(id)) return;
    std::erase(touches_, id);
    InputQueue::PointerUp(id, ToPixels(client));
}

void PointerRouter::TouchCancel(int id, double timeMs) {
    touchedEver_ = true;
    lastTouchMs_ = timeMs;
    if (!Held(id)) return;
    std::erase(touches_, id);
    InputQueue::PointerCancel(id);
}

bool PointerRouter::MouseDown(int button, Vec2 client, double timeMs) {
    if (button != 0 || MouseBlocked(timeMs)) return false;
    if (mouseDown_) return true;  // a press the page never saw end (released outside the window)
    mouseDown_ = true;
    ++pointerDowns_;
    InputQueue::PointerDown(InputQueue::kMousePointerId, ToPixels(client));
    return true;
}

bool PointerRouter::MouseMove(Vec2 client, double timeMs) {
    if (MouseBlocked(timeMs)) return false;
    if (mouseDown_) InputQueue::PointerMove(InputQueue::kMousePointerId, ToPixels(client));
    else InputQueue::Hover(ToPixels(client));
    return true;
}

bool PointerRouter::MouseUp(int button, Vec2 client, double timeMs) {
    // TouchStart clears mouseDown_ when it cancels a mouse press, so the late release stops here
    // and no up follows the cancel.
    if (button != 0 || !mouseDown_) return false;
    (void)timeMs;  // a release always ends a press this router started, emulated or not
    mouseDown_ = false;
    InputQueue::PointerUp(InputQueue::kMousePointerId, ToPixels(client));
    return true;
}

void PointerRouter::CancelAll() {
    // lastTouchMs_ is left alone, so the wait after the last touch still runs its full length.
    for (int id : touches_) InputQueue::PointerCancel(id);
    touches_.clear();
    if (mouseDown_) InputQueue::PointerCancel(InputQueue::kMousePointerId);
    mouseDown_ = false;
}

}  // namespace engine

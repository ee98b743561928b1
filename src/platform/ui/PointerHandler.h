#pragma once
// What a UI component implements to react to touches that land on it (delivered by the InputDispatcher to
// the nearest handler at or above the touched graphic).
#include "platform/Math.h"

namespace engine {

struct PointerEvent {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom left
    Vec2 pressPosition;  // where this finger went down
    Vec2 delta;          // since the last event for this finger
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}  // up over the element it went down on
};

}  // namespace engine

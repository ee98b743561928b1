#pragma once
// Where device backends (desktop window, web page) hand over raw input as it arrives. Events wait here
// until the next frame's input snapshot (Input.h) turns them into that frame's touches and keys. Call from
// the main thread only.
//
// Positions are pixels of the drawing surface with the origin at the bottom left, y up (the same frame as
// Touch::position). A backend whose device reports top-left positions (a web page) converts with FromTopLeft.
#include <vector>

#include "platform/Math.h"
#include "platform/input/KeyCode.h"

namespace engine {

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, PointerCancel, Hover, KeyDown, KeyUp };
    Type type = Type::PointerMove;
    int pointerId = 0;
    Vec2 position{0, 0};  // pixels, bottom-left origin
    bool hasPosition = false;
    KeyCode key = KeyCode::None;
};

class InputQueue {
public:
    // The id a desktop backend uses for the mouse; touch ids are whatever the device gives (any int, unique
    // among the pointers that are down).
    static constexpr int kMousePointerId = -1;

    static void PointerDown(int pointerId, const Vec2& pixels);
    static void PointerMove(int pointerId, const Vec2& pixels);
    static void PointerUp(int pointerId, const Vec2& pixels);
    static void PointerCancel(int pointerId);  // the system took the pointer away (a call, a gesture)
    static void Hover(const Vec2& pixels);     // the mouse moved with no button held
    static void KeyDown(KeyCode key);               // repeats while held are ignored
    static void KeyUp(KeyCode key);
    // Sets Screen's size at once; widths or heights below 1 are ignored with a warning.
    static void SetScreenSize(int width, int height);
    // A top-left-origin position turned to the bottom-left origin with the current screen height.
    static Vec2 FromTopLeft(const Vec2& topLeftPixels);

    // Engine-internal.
    static void Push(const InputEvent& event);
    static void PushNextFrame(const InputEvent& event); // held back until after the next snapshot
    static void TakeEvents(std::vector<InputEvent>& out);  // swaps the waiting events into out
    static void Clear();
};

}  // namespace engine

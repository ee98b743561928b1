#pragma once
// Input for tests and the simulator's autoplay, through the same queue the device backends use. Positions
// are pixels with the origin at the bottom left (the same frame as Touch::position). What is injected
// shows in the next frame's snapshot.
#include "platform/Math.h"
#include "platform/input/KeyCode.h"

namespace engine {

class InputInjector {
public:
    static void TouchDown(int id, const Vec2& position);  // id: any int, unique among fingers that are down
    static void TouchMove(int id, const Vec2& position);
    static void TouchUp(int id);                          // lifts where it last was
    static void TouchCancel(int id);
    // A quick tap: down in the next frame, up in the one after (Began, then Ended).
    static void Tap(const Vec2& position);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void SetScreenSize(int width, int height);
};

}  // namespace engine

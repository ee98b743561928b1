#pragma once
// This frame's input: the touches, the primary pointer, the keys. Everything here is a snapshot taken at
// the start of the frame (frame step 1) from what the backend or the injector queued since the previous
// one, so every component reads the same values for the whole frame.
//
// The primary pointer is the one that went down while no other was down (the mouse on desktop, the first
// finger on a phone); GetMouseButton*(0) follow it. It is touch 0 unless another finger is already down.
#include <string_view>

#include "platform/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace engine {

class Input {
public:
    static int touchCount();
    // Touches in the order their fingers went down (oldest first); 0 <= index < touchCount(). An index out
    // of range logs an error and returns a touch with fingerId -1.
    static Touch GetTouch(int index);

    // Button 0 is the primary pointer; other buttons are never down.
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButton(int button);      // down this frame (false in the frame it lifts)
    static bool GetMouseButtonUp(int button);    // lifted this frame
    static Vec3 mousePosition();                 // pixels, bottom-left origin, z = 0; the last known spot

    static bool GetKeyDown(KeyCode key);  // pressed this frame
    static bool GetKey(KeyCode key);      // held this frame (a press and release between two frames still shows)
    static bool GetKeyUp(KeyCode key);    // released this frame
    // "Horizontal": -1 for left arrow / A, +1 for right arrow / D, 0 for both or neither; "Vertical": down
    // arrow / S and up arrow / W. Any other name gives 0 and one warning.
    static float GetAxisRaw(std::string_view axis);

    // Frame step 1: turns the queued events into this frame's snapshot. The engine's input hook calls it.
    static void Snapshot();
    // Forgets every pointer, key and queued event (tests). The screen size is left alone.
    static void Reset();

    static constexpr float kMultiTapSeconds = 0.3f;      // a tap counts with the previous one within this
    static constexpr float kMultiTapDistance = 0.05f;    // ... and this fraction of the screen's shorter side
};

// Hooks the input snapshot into the engine's frame (step 1). Programs and tests call it once after start-up
// or after Engine::Reset (which keeps hooks, so calling again is harmless).
void InstallInput();

}  // namespace engine

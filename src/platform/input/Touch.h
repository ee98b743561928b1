#pragma once
// One finger (or the mouse) as seen in one frame.
#include "platform/Math.h"

namespace engine {

// What a finger did since the previous frame, with the phases a real device reports: Began in the frame it
// went down, then Moved or Stationary each frame it stays, then Ended (or Canceled) for exactly one frame,
// after which it is gone. A finger that goes down and up between two frames still shows Began in one frame
// and Ended in the next.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;                 // the lowest number free when it went down (the mouse is 0 on desktop)
    TouchPhase phase = TouchPhase::Canceled;
    Vec2 position{0, 0};               // pixels, origin at the bottom left of the screen
    Vec2 deltaPosition{0, 0};          // pixels moved since the previous frame (0 in the Began frame)
    int tapCount = 1;                  // 2 for the second of two quick taps on the same spot, and so on
};

}  // namespace engine

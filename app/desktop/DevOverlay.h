#pragma once
// The developer overlay (F3): frame time, draw calls, live objects, and the vibration line: the settings'
// switch, the buzzes that reached the vibrator with the last one's length, and a pulse that lights for as
// long as a phone would buzz (a desktop has no vibrator).
#include <vector>

#include "platform/graphics/RenderFrame.h"

namespace app {

class DevOverlay {
public:
    void Toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    void RecordFrame(float milliseconds, int drawCalls);
    // Appends its quads to the frame's UI (drawn last, on top of the game).
    void Draw(engine::RenderFrame& frame);

private:
    bool visible_ = false;
    float frameMs_ = 0;
    int drawCalls_ = 0;
    int lastVibrations_ = 0;
    double pulseUntil_ = 0;
    char text_[256] = {};
};

}  // namespace app

#pragma once
// Plays like a tester with one finger: a tap to start the ride, then long sweeps from one side of the
// screen to the other, lifting the finger now and then. Used by the simulator and the desktop program's
// --autoplay (screenshots of the ride, soak runs).
#include <cmath>

#include "platform/Screen.h"
#include "platform/input/InputInjector.h"

namespace app {

class Autoplay {
public:
    // Call once before each frame, with the number of frames run so far.
    void Drive(long frame) {
        using engine::InputInjector;
        float w = float(engine::Screen::width()), h = float(engine::Screen::height());
        if (frame == 30) InputInjector::Tap({w * 0.5f, h * 0.5f});
        if (frame < 240) return;
        long t = (frame - 240) % 360;
        if (t == 0) InputInjector::TouchDown(1, {w * 0.5f, h * 0.3f});
        if (t > 0 && t < 300) {
            float x = 0.5f + 0.45f * std::sin(float(t) / 300.0f * 6.2831853f);
            InputInjector::TouchMove(1, {w * x, h * 0.3f});
        }
        if (t == 300) InputInjector::TouchUp(1);
    }
};

}  // namespace app

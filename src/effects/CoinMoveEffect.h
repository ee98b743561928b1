#pragma once
// One coin that pops up at a UI position and travels to a point on screen, once: 0.4 s growing from
// nothing, then 1 s of straight travel, a 30 ms buzz and the object hides. Sits on a UI element.
#include "platform/Engine.h"
#include "platform/Math.h"

class CoinMoveEffect : public engine::Component {
public:
    static constexpr float kPopSeconds = 0.4f;

    // startPoint: anchored position on the UI; target: world position (x, y; z is 0). Shows the object.
    void MoveTo(engine::Vec2 startPoint, engine::Vec2 target);

private:
    engine::Routine Move(engine::Vec2 startPoint, engine::Vec2 target);
};

#pragma once
// A sprite that blinks and then fades away, every time its object is enabled: `flashesCount` blinks from
// white to half-transparent and back (0.4 s each way), then a 0.5 s fade to clear. The object stays
// active; the sprite is left (nearly) invisible. The default 4 blinks take 3.7 s in all.
#include "platform/Engine.h"

namespace engine {
class SpriteRenderer;
}

class SpriteFlashDisappear : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // scene-set
    int flashesCount = 4;                                // scene-set

    void OnEnable() override;

private:
    engine::Routine Flash();
    engine::RoutineHandle flashing_;
};

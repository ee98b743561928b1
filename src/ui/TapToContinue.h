#pragma once
// A screen that closes a level and moves on at the player's tap: once it has been on screen for `delay`
// seconds its hint shows and the next tap anywhere continues, once. The delay keeps the tap that ended the
// level (a punch of the duel, a swerve into an obstacle) from skipping the screen before it is read.
#include "platform/Engine.h"

class TapToContinue : public engine::Component {
public:
    engine::Ref<engine::SceneObject> hint;  // scene-set: "TAP TO CONTINUE", shown once a tap is taken
    float delay = 1;                        // seconds on screen before a tap counts

    void OnEnable() override;  // the screen comes up: the wait starts again and the hint hides
    void Update() override;
    bool acceptsTap() const { return waited_ >= delay && !continued_; }

protected:
    virtual void Continue() = 0;  // what the tap does

private:
    float waited_ = 0;
    bool continued_ = false;
};

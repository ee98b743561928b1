#pragma once
// Switches between two start prompts.
#include "platform/Engine.h"

class StartButton : public engine::Component {
public:
    engine::Ref<engine::SceneObject> tapToStart, moveToShoot;  // scene-set

    void SetNormalUI();  // moveToShoot shown, tapToStart hidden
    void SetTankUI();    // tapToStart shown, moveToShoot hidden
};

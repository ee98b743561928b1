#pragma once
// Removes a burst's coin TimeFlying + TimeSpwaning seconds (of the registered burst) after its start step.
#include "platform/Engine.h"

class DestroyMeAfter : public engine::Component {
public:
    void Start() override;
};

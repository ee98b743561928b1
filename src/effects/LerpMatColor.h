#pragma once
// Fades the mesh renderer on its own object in from clear to white over 0.4 s each time it is enabled
// (the renderer's own material copy).
#include "platform/Engine.h"

class LerpMatColor : public engine::Component {
public:
    void OnEnable() override;

private:
    engine::Routine FadeIn();
    engine::RoutineHandle fading_;
};

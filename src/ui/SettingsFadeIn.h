#pragma once
// The settings window's own fade-in: the closing fade leaves the window's group at opacity 0, so each time
// the window is shown it fades from 0 to 1 over `seconds` of real time (a paused game still opens it).
#include "platform/Engine.h"
#include "platform/Tween.h"

class SettingsFadeIn : public engine::Component {
public:
    float seconds = 0.2f;  // scene-set

    void OnEnable() override;  // on the window's object, beside its GroupFader
    void OnDisable() override;

private:
    engine::Tween fade_;
};

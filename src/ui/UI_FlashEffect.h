#pragma once
// Flashes a group `flashesCount` times (opacity 0.5 → 1 → 0.5, `flashDuration` seconds each way, game
// time) each time its object is shown, then hides its object.
#include "platform/Engine.h"

namespace engine {
class GroupFader;
}

class UI_FlashEffect : public engine::Component {
public:
    engine::Ref<engine::GroupFader> canvasGroup;  // scene-set
    float flashDuration = 0.2f;
    int flashesCount = 1;
    int currentFlashesCount = 0;  // flashes done in this showing

    void OnEnable() override;

private:
    engine::Routine Flash();
};

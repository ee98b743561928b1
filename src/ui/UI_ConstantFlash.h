#pragma once
// Keeps a group's opacity swinging between 0.9 and 0.4, `duration` seconds each way (game time), from
// 0.9 down first.
#include "platform/Engine.h"

namespace engine {
class GroupFader;
}

class UI_ConstantFlash : public engine::Component {
public:
    engine::Ref<engine::GroupFader> canvasGroup;  // scene-set
    float duration = 0.5f;
    float currentTime = 0;
    bool change = false;  // true while going up from 0.4 to 0.9

    void Update() override;
};

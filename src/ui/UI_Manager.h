#pragma once
// The screen flow of the game scene. This file holds what the level start needs of it: the registration
// and the level-number labels; the screens, fades and HUD setters come with the screen flow's own work.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Label.h"

class UI_Manager : public engine::Component {
public:
    static inline engine::Ref<UI_Manager> instance;

    std::vector<engine::Ref<engine::Label>> levelNumberText;  // scene-set: every label showing the level number

    void Awake() override;  // registers; a second screen flow logs "UI_Manager error" and stays without a role

    // Writes value into every label of levelNumberText, in order (labels already gone are skipped).
    void UpdateLevelNumberValue(const std::string& value);
};

#include "ui/UI_Manager.h"

#include "platform/Log.h"

void UI_Manager::Awake() {
    if (!instance) {
        instance = this;
    } else {
        engine::Log::Info("UI_Manager error");
    }
}

void UI_Manager::UpdateLevelNumberValue(const std::string& value) {
    for (const engine::Ref<engine::Label>& label : levelNumberText)
        if (engine::Label* l = label.get()) l->SetText(value);
}

void UI_Manager::ActivateMoveTutorial() {
    if (moveTutorial) moveTutorial->SetActive(true);
}

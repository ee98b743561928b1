#include "ui/UI_Manager.h"

#include "platform/Log.h"
#include "platform/ui/UiTweens.h"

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

void UI_Manager::SetPowerSliderValue(float value) {
    if (engine::Image* meter = powerSliderImage.get()) engine::UiTweens::FillAmount(*meter, value, 0.4f);
}

#include "ui/UI_Manager.h"

#include "game/LevelManager.h"
#include "platform/Log.h"
#include "platform/ui/UiTweens.h"
#include "platform/services/Services.h"
#include "platform/ui/Joystick.h"
#include "ui/WinOverlay.h"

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

void UI_Manager::SetPowerSliderState(bool value) {
    engine::Image* meter = powerSliderImage.get();
    if (engine::Transform* holder = meter ? meter->transform().parent() : nullptr) holder->sceneObject().SetActive(value);
}

void UI_Manager::UpdateTimer(int value, int maxValue, bool timerState) {
    const LevelManager* level = LevelManager::instance.get();
    if (level && level->isInGamePlay) {
        if (timer) timer->SetActive(false);
        return;
    }
    if (timer) timer->SetActive(timerState);
    if (engine::Label* text = timerText.get()) text->SetText(std::to_string(value));
    if (engine::Image* fill = timerFillImage.get()) fill->SetFillAmount(maxValue > 0 ? float(value) / float(maxValue) : 0);
}

void UI_Manager::DeactivateJoyStick() {
    if (engine::Joystick* stick = joyStick.get()) stick->sceneObject().SetActive(false);
}

void UI_Manager::ShowWinPanel(int coinsAmount, float previusPrizeValue, float targetPrizevalue) {
    if (WinOverlay* panel = winPanel.get()) {
        panel->sceneObject().SetActive(true);
        panel->SetInitialValue(coinsAmount);
        panel->SetPrizeValue(previusPrizeValue, targetPrizevalue);
    }
    engine::Services::PublisherKit().GameFinished(true, 0);
}

void UI_Manager::ShowLossPanel() {
    if (lossPanel) lossPanel->SetActive(true);
    engine::Services::PublisherKit().GameFinished(false, 0);
}

/*
 * Shows and hides the scene's screens, runs the white fades as coroutines, and passes values from
 * the game into the HUD widgets. Button handlers switch screens and then tell the level, the
 * wallet or the game manager. Update keeps the purchase button in step with the coin count and the
 * phase of the level. Widget references are tested before use, so a scene without a widget just
 * skips that part of the display. A restart is requested from inside the closing fade, once its
 * time has run.
 */
#include "ui/UI_Manager.h"

#include "audio/AudioManagerMain.h"
#include "audio/Vibration.h"
#include "economy/CurrencyEvent.h"
#include "economy/CurrencyManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "home/HomeArena_Manager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiTweens.h"
#include "ui/UIExpand.h"
#include "ui/UILevelProgress.h"
#include "ui/WinPanel.h"

namespace {

const engine::Color kClear{0, 0, 0, 0};
const engine::Color kWhite{1, 1, 1, 1};

// Does nothing when the reference yields no object, so callers need no check of their own.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

void PlayButtonSound() {
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("button", false);
}

}  // namespace

void UI_Manager::Awake() {
    if (!instance) {
        instance = this;
    } else {
        engine::Log::Info("UI_Manager error");
    }
}

void UI_Manager::Start() {
    StartRoutine(OpeningFade());
    // Levels come in rounds of as many as the row has steps; the current one is lit.
    if (UILevelProgress* steps = levelSteps.get(); steps && !steps->levelsimages.empty())
        if (GameManager* game = GameManager::instance.get())
            steps->SetImageActive((game->currentLevel - 1) % int(steps->levelsimages.size()));
}

void UI_Manager::Update() {
    engine::Button* button = extraBikes.get();
    if (!button) return;
    const bool affordable = CurrencyManager::instance()->Currency().coins > kExtraBikesPrice - 1;
    button->SetInteractable(affordable);
    // The breathing component is optional on the button and gets the same flag, so the two cannot
    // disagree.
    if (UIExpand* expand = button->GetComponent<UIExpand>()) expand->canExpand = affordable;
    // Bikes parked at the gate join only when the gang rides out: once it has left the base the offer
    // would take the coins for bikes left behind, so it goes with the rest of the base's HUD.
    if (const LevelManager* level = LevelManager::instance.get(); level && level->isInGamePlay)
        if (button->sceneObject().activeSelf()) button->sceneObject().SetActive(false);
}

engine::Routine UI_Manager::OpeningFade() {
    // Without an image the coroutine ends before its first wait.
    if (!fadeImage) co_return;
    fadeImage->sceneObject().SetActive(true);
    for (float t = 0; t < kFadeSeconds;) {
        t += engine::Time::deltaTime();
        // The factor 2 turns half a second into a share of 1: at t = 0.25 the blend is half way.
        // It is tied to kFadeSeconds, so the two must change together. The image is looked up
        // again each frame because it may go away between waits.
        if (engine::Image* image = fadeImage.get()) image->color = engine::LerpColor(kWhite, kClear, t * 2);
        co_await engine::NextFrame{};
    }
    if (engine::Image* image = fadeImage.get()) image->sceneObject().SetActive(false);
}

// The loop runs its full half second even without an image, so a requested restart still follows.
engine::Routine UI_Manager::ClosingFade(bool restart) {
    if (engine::Image* image = fadeImage.get()) {
        image->color = kClear;
        image->sceneObject().SetActive(true);
    }
    for (float t = 0; t < kFadeSeconds;) {
        t += engine::Time::deltaTime();
        if (engine::Image* image = fadeImage.get()) image->color = engine::LerpColor(kClear, kWhite, t * 2);
        co_await engine::NextFrame{};
    }
    // The image stays white over the reload.
    if (restart)
        if (GameManager* game = GameManager::instance.get()) game->RestartScene(0);
}

void UI_Manager::OnStartButtonPressed() {
    Vibration::Vibrate(50);
    SetShown(mainMenuHolder, false);
    SetShown(inGameHolder, true);
    if (LevelManager* level = LevelManager::instance.get()) level->StartGame();
    engine::Services::PublisherKit().GameFinished(true, 0);
}

void UI_Manager::OnShopButtonPressed() {
    Vibration::Vibrate(30);
    PlayButtonSound();
    SetShown(shopPanel, true);
}

void UI_Manager::OnSettingsButtonPressed() {
    Vibration::Vibrate(30);
    PlayButtonSound();
    SetShown(settingsWindow, true);
}

void UI_Manager::OnRetryButtonPressed() {
    PlayButtonSound();
    Vibration::Vibrate(50);
    // The blocker goes up before the fade starts, so it covers the whole half second until the
    // reload.
    SetShown(uiBlocker, true);
    StartRoutine(ClosingFade(true));
    engine::Services::PublisherKit().GameFinished(false, 0);
}

// The order is to check the wallet, send the subtraction as an event, spawn the followers and hide
// the button. The check is repeated here because the button's interactable state is refreshed just
// once a frame and may lag behind the coins.
void UI_Manager::BuyExtraBikes() {
    if (!CurrencyManager::instance()->CanPurchase(CurrencyType::Coins, kExtraBikesPrice)) return;
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Sub, kExtraBikesPrice);
    for (int i = 0; i < kExtraBikesFollowers; ++i)
        if (HomeArena_Manager* home = HomeArena_Manager::instance.get()) home->SpawnFollower();
    // One purchase per level: the button comes back with the next scene load.
    if (engine::Button* button = extraBikes.get()) button->sceneObject().SetActive(false);
}

void UI_Manager::AcivateFAdeImage() { StartRoutine(ClosingFade(false)); }

void UI_Manager::AcivateFAdeImageAndRestart() { StartRoutine(ClosingFade(true)); }

void UI_Manager::UpdateLevelNumberValue(const std::string& value) {
    for (const engine::Ref<engine::Label>& label : levelNumberText)
        if (engine::Label* l = label.get()) l->SetText(value);
}

void UI_Manager::UpdateTimer(int value, int maxValue, bool timerState) {
    // Once the gang has left the base the countdown is over, whatever the caller asks.
    if (LevelManager* level = LevelManager::instance.get(); level && level->isInGamePlay) {
        SetShown(timer, false);
        return;
    }
    SetShown(timer, timerState);
    if (engine::Label* text = timerText.get()) text->SetText(value);
    // Both values become floats first: 3 of 10 fills 0.3, where integer division would give 0.
    if (engine::Image* fill = timerFillImage.get()) fill->SetFillAmount(float(value) / float(maxValue));
}

void UI_Manager::SetPowerSliderState(bool value) {
    // Switching the parent takes everything under it along with the fill.
    if (engine::Image* meter = powerSliderImage.get())
        if (engine::Transform* container = meter->transform().parent()) container->sceneObject().SetActive(value);
}

void UI_Manager::SetPowerSliderValue(float value) {
    if (engine::Image* meter = powerSliderImage.get()) engine::UiTweens::FillAmount(*meter, value, 0.4f);
}

void UI_Manager::SetInGameProgress(float value) {
    if (engine::Image* bar = progressSlider.get()) bar->SetFillAmount(value);
}

void UI_Manager::SetUIBlockerState(bool value) { SetShown(uiBlocker, value); }

void UI_Manager::SetInGameUIState(bool value) { SetShown(inGameHolder, value); }

void UI_Manager::LevelFinished() {
    SetShown(inGameHolder, false);
    engine::Services::PublisherKit().GameFinished(true, 0);
}

engine::Joystick* UI_Manager::GetJoyStick() const { return joyStick.get(); }

void UI_Manager::DeactivateJoyStick() {
    if (engine::Joystick* stick = joyStick.get()) stick->sceneObject().SetActive(false);
}

void UI_Manager::ActivateMoveTutorial() { SetShown(moveTutorial, true); }

void UI_Manager::ShowWinPanel(int coinsAmount, float previusPrizeValue, float targetPrizevalue) {
    // The panel is activated before it gets its values, because SetPrizeValue starts a coroutine
    // on it.
    if (WinPanel* panel = winPanel.get()) {
        panel->sceneObject().SetActive(true);  // the needle starts swinging at once
        panel->SetInitialValue(coinsAmount);
        panel->SetPrizeValue(previusPrizeValue, targetPrizevalue);
    }
    // WinPanel waits 0.75 s and then fills for 1 s, so a full bar is reached after 1.75 s and the
    // popup follows 0.15 s later. Changing those times means changing this delay too. A target of
    // 0.9 brings no popup.
    if (targetPrizevalue >= 1 && prizePopup) Invoke([this] { SetShown(prizePopup, true); }, kPrizePopupDelay);
    engine::Services::PublisherKit().GameFinished(true, 0);
}

void UI_Manager::ShowLossPanel() {
    SetShown(lossPanel, true);
    engine::Services::PublisherKit().GameFinished(false, 0);
}

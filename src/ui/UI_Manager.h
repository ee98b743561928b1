#pragma once
// The screen flow of the game scene: the screen holders (main menu, in-game HUD, win and loss screens,
// shop, settings, UI blocker), the main-menu and retry buttons, the white fade that opens every scene load
// and the one that closes it, the extra-bikes purchase of the home arena, and the small setters through
// which the level, the base and the gang drive the HUD. Each level is a fresh load of the scene, so
// nothing here outlives one level.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class UILevelProgress;
class WinPanel;
namespace engine {
class Button;
class Joystick;
}  // namespace engine

class UI_Manager : public engine::Component {
public:
    static inline engine::Ref<UI_Manager> instance;

    static constexpr int kExtraBikesPrice = 300;    // coins
    static constexpr int kExtraBikesFollowers = 3;  // followers parked per purchase
    static constexpr float kFadeSeconds = 0.5f;     // either direction
    static constexpr float kPrizePopupDelay = 1.9f;  // seconds after the win screen shows: the bar is full

    // All scene-set.
    std::vector<engine::Ref<engine::Label>> levelNumberText;  // every label showing the level number
    engine::Ref<engine::SceneObject> mainMenuHolder;  // the main menu, on screen until Start
    engine::Ref<engine::SceneObject> inGameHolder;    // the in-game HUD; the multiplier run hides it
    engine::Ref<engine::SceneObject> settingsWindow;
    engine::Ref<WinPanel> winPanel;                   // hidden until a win
    engine::Ref<engine::SceneObject> lossPanel;       // hidden until a loss
    engine::Ref<engine::SceneObject> uiBlocker;       // takes the touches while a screen change runs
    engine::Ref<engine::SceneObject> shopPanel;
    engine::Ref<engine::SceneObject> tapToFight;      // the prompt of the leaders' duel; the gang shows and hides it
    engine::Ref<engine::Button> extraBikes;           // the home arena's extra-bikes purchase
    engine::Ref<engine::Joystick> joyStick;           // the home arena's floating stick
    engine::Ref<engine::Image> progressSlider;        // the in-game progress bar (filled image)
    engine::Ref<engine::SceneObject> moveTutorial;    // the steering tutorial shown when the run begins
    engine::Ref<UILevelProgress> levelSteps;          // the menu's row of steps: the level within its round
    engine::Ref<engine::SceneObject> prizePopup;      // shown on the win screen once a full prize bar pays
    engine::Ref<engine::Image> powerSliderImage;      // the base's power meter; its parent is the meter's container
    engine::Ref<engine::SceneObject> timer;           // container of the base's countdown
    engine::Ref<engine::Image> timerFillImage;        // the remaining share of the countdown
    engine::Ref<engine::Label> timerText;             // the countdown's seconds
    engine::Ref<engine::Image> fadeImage;             // full screen; white at load, faded out

    void Awake() override;   // registers; a second screen flow logs "UI_Manager error" and stays without a role
    // The opening fade (white to clear over 0.5 s, then the image is hidden); the level steps lit.
    void Start() override;
    // The extra-bikes button is interactable, and breathes, exactly while coins > 299; it goes once the
    // gang has left the base (bikes parked after that would be left behind).
    void Update() override;

    // Buttons.
    void OnStartButtonPressed();     // 50 ms buzz, menu off, HUD on, the home phase starts; reports a win flag true
    void OnShopButtonPressed();      // 30 ms buzz, "button", the shop shows
    void OnSettingsButtonPressed();  // 30 ms buzz, "button", the settings window shows
    // "button", 50 ms buzz, the blocker, then the closing fade with a reload; the not-won report goes at once.
    void OnRetryButtonPressed();
    // 300 coins for three followers parked at the gate, once per level (the button then hides). Does
    // nothing when the wallet cannot pay.
    void BuyExtraBikes();

    void AcivateFAdeImage();            // the closing fade without a reload (the caller reloads)
    void AcivateFAdeImageAndRestart();  // the closing fade, then scene 0 loads again

    // HUD setters.
    // Writes value into every label of levelNumberText, in order (labels already gone are skipped).
    void UpdateLevelNumberValue(const std::string& value);
    // The base's countdown: once the run has begun it only hides the timer; before, it shows or hides the
    // timer by timerState, writes value and fills value / maxValue.
    void UpdateTimer(int value, int maxValue, bool timerState = true);
    void SetPowerSliderState(bool value);   // shows or hides the power meter's container
    void SetPowerSliderValue(float value);  // the power meter's fill runs to value over 0.4 s
    void SetInGameProgress(float value);    // the progress bar's fill, at once
    void SetUIBlockerState(bool value);
    void SetInGameUIState(bool value);
    void LevelFinished();                   // hides the HUD; reports the level finished and won
    engine::Joystick* GetJoyStick() const;
    void DeactivateJoyStick();    // hides the joystick's scene object
    void ActivateMoveTutorial();  // shows moveTutorial, which plays from its beginning

    // Shows the win screen, hands it the reward and the prize bar going from previusPrizeValue to
    // targetPrizevalue (each 0..1), then reports the level finished and won. A bar that fills brings the
    // prize popup once the bar has run up (kPrizePopupDelay).
    void ShowWinPanel(int coinsAmount, float previusPrizeValue, float targetPrizevalue);
    // Shows the loss screen over whatever is on screen, then reports the level finished and not won.
    void ShowLossPanel();

private:
    engine::Routine OpeningFade();
    engine::Routine ClosingFade(bool restart);
};

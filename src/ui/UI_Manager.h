#pragma once
// The screen flow of the game scene. This file holds what the level and the gang need of it so far: the
// registration, the level-number labels, the move tutorial, the tap-to-fight prompt, the joystick's
// hiding and the two screens that end a level (for now a plain win overlay and a plain loss screen); the
// main menu, the fades and the other HUD setters come with the screen flow's own work.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class WinOverlay;
namespace engine {
class Joystick;
}

class UI_Manager : public engine::Component {
public:
    static inline engine::Ref<UI_Manager> instance;

    std::vector<engine::Ref<engine::Label>> levelNumberText;  // scene-set: every label showing the level number
    engine::Ref<engine::SceneObject> inGameHolder;  // scene-set: the in-game HUD; the multiplier run hides it
    engine::Ref<engine::SceneObject> tapToFight;    // scene-set: the prompt of the leaders' duel; the gang shows and hides it
    engine::Ref<engine::SceneObject> moveTutorial;  // scene-set: the steering hint shown when the run begins
    engine::Ref<engine::Image> powerSliderImage;    // scene-set: the base's power meter (a filled image)
    engine::Ref<WinOverlay> winPanel;               // scene-set: the win screen, hidden until a win
    engine::Ref<engine::SceneObject> lossPanel;     // scene-set: the loss screen, hidden until a loss
    engine::Ref<engine::Joystick> joyStick;         // scene-set: the home arena's steering stick
    engine::Ref<engine::SceneObject> timer;         // scene-set: the home arena's countdown
    engine::Ref<engine::Image> timerFillImage;      // scene-set: the countdown's remaining share
    engine::Ref<engine::Label> timerText;           // scene-set: the countdown's seconds

    void Awake() override;  // registers; a second screen flow logs "UI_Manager error" and stays without a role

    // Writes value into every label of levelNumberText, in order (labels already gone are skipped).
    void UpdateLevelNumberValue(const std::string& value);
    void ActivateMoveTutorial();  // shows moveTutorial
    void SetPowerSliderValue(float value);  // the power meter's fill runs to value over 0.4 s
    void DeactivateJoyStick();    // hides the joystick's scene object
    void SetPowerSliderState(bool value);  // shows or hides the power meter's container (its image's parent)
    // The base's countdown: shown (or hidden by timerState) with value seconds and value / maxValue of its
    // fill. Once the leader has left the base it is hidden whatever was asked.
    void UpdateTimer(int value, int maxValue, bool timerState = true);

    // Shows the win screen with the reward and the prize bar going from previusPrizeValue to
    // targetPrizevalue (each 0..1), then reports the level finished and won.
    void ShowWinPanel(int coinsAmount, float previusPrizeValue, float targetPrizevalue);
    // Shows the loss screen over whatever is on screen, then reports the level finished and not won.
    void ShowLossPanel();
};

#pragma once
// The screen that ends a won level: the coin reward, a swinging needle whose angle picks a ×5, ×3 or ×2
// bonus for the player who watches a rewarded ad, and the prize bar that fills by a tenth per win and pays
// 35 to 59 coins when it reaches 100 %. The player leaves through the next-level button (the plain reward,
// the next level) or a granted double-coins ad (the multiplied reward, the same level again); both end in a
// payout display, a white fade and a reload of the scene.
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

class WinPanel : public engine::Component {
public:
    static constexpr float kCentreZoneDegrees = 7.5f;  // below: ×5
    static constexpr float kMiddleZoneDegrees = 21;    // below: ×3; from here on: ×2
    static constexpr int kPrizeMin = 35;               // coins of a full prize bar, both ends included
    static constexpr int kPrizeMax = 59;

    engine::Ref<engine::Transform> rotaterHolder;  // scene-set: the needle; its world turn about z counts
    engine::Vec2 rotatorRanges{-80, 80};           // the needle's end angles about z, degrees
    float rotateTime = 0.8f;                       // seconds of one sweep from one end to the other
    engine::Ref<engine::Label> bonusValueText;     // scene-set: the multiplied reward
    engine::Ref<engine::Label> defaultWinText;     // scene-set: the plain reward
    engine::Ref<engine::SceneObject> netLevelButton;     // scene-set
    engine::Ref<engine::SceneObject> doubleCoinsButton;  // scene-set
    engine::Ref<engine::SceneObject> bonusAreaMeter;     // scene-set: the needle with its zones
    // scene-set: the coin-payout display, shown when leaving; built from a template, since a full prize bar
    // shows a copy of it in the bar's place.
    engine::Ref<engine::SceneObject> coinsBonus;
    engine::Ref<engine::Image> fillImage;          // scene-set: the prize bar; its parent is the bar's container
    engine::Ref<engine::Label> percentageText;     // scene-set: the prize progress
    int initialValue = 10;                         // the plain reward, coins
    int currentMultiplier = 1;                     // picked by the needle in the last frame
    bool activateBar = false;                      // the needle swings and the bonus follows it while true
    float currentZRot = 0;                         // the needle's last angle from the centre, degrees 0..180
    int bonusCoinsAmount = 0;                      // currentMultiplier × initialValue

    static inline engine::Ref<WinPanel> ins;  // the panel enabled last; the ad manager pays through it

    // The multiplier of a needle at `degrees` from the centre (either side).
    static int MultiplierAt(float degrees);

    void OnEnable() override;  // registers as ins, starts the needle and the confetti shower
    void Update() override;    // reads the needle: currentZRot, currentMultiplier, bonusCoinsAmount and its label

    void SetInitialValue(int value);  // the plain reward, shown in plain decimal
    // Shows `previus` (0..1) on the bar and as a bare number at once; 0.75 s later the bar fills to
    // `target` over 1 s while the label counts up with "%". A bar reaching 100 % pays a prize.
    void SetPrizeValue(float previus, float target);
    void OnNextLevelButtonPressed();  // 50 ms buzz, the plain reward, the next level stored, then leaving
    void OnDoubleCoinsPressed();      // 50 ms buzz, a rewarded ad if one is ready (nothing else if not)
    void DoubleCoins_Rewarded();      // the ad paid: the multiplied reward of this frame, then leaving

private:
    engine::Routine SwingNeedle();
    engine::Routine FillPrize(int start, int target, float countSeconds, float fill);
    engine::Routine Leave();
    engine::Routine PayDoubleCoins();
};

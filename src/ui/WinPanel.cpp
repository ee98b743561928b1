/*
 * Runs the win screen: one coroutine swings the needle, Update turns its angle into a multiplier
 * and a bonus, and another coroutine fills the prize bar. OnEnable starts the swing,
 * SetInitialValue supplies the reward that Update multiplies, and SetPrizeValue starts the bar.
 * Both exits pay through a currency event and end in Leave, which shows the payout, asks the
 * screen flow for its fade and reloads the scene.
 */
#include "ui/WinPanel.h"

#include <cmath>
#include <string>

#include "ads/MaxManager.h"
#include "audio/AudioManagerMain.h"
#include "audio/Vibration.h"
#include "economy/CurrencyEvent.h"
#include "effects/VisualEffects_Canvas.h"
#include "game/GameManager.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"
#include "ui/UI_Manager.h"

namespace {

constexpr float kPrizeWait = 0.75f;        // seconds before the prize bar moves
constexpr float kPrizeFillSeconds = 1;
constexpr float kPrizeCountSeconds = 1;
constexpr float kPrizePayoutDelay = 0.5f;  // after the bar hits 100 %
constexpr float kPayoutShowSeconds = 2.25f;
constexpr float kFadeWait = 0.5f;

// A 0..1 share as a whole percentage. The product is taken in single precision on purpose: 0.9 shows 90
// (in double precision it would be 89.99… and show 89).
int Percent(float share) {
    const float scaled = share * 100.0f;
    return int(scaled);
}

}  // namespace

// A limit belongs to the zone outside it: 7.4 gives 5, exactly 7.5 gives 3 and exactly 21 gives 2.
// The input must be a distance without sign, since -80 would count as the centre.
int WinPanel::MultiplierAt(float degrees) {
    if (degrees < kCentreZoneDegrees) return 5;
    if (degrees < kMiddleZoneDegrees) return 3;
    return 2;
}

void WinPanel::OnEnable() {
    ins = this;
    // Set before the routine starts, because SwingNeedle tests it before its first sweep.
    activateBar = true;
    StartRoutine(SwingNeedle());
    if (VisualEffects_Canvas* effects = VisualEffects_Canvas::instance.get()) effects->PlayShowerParticles();
}

engine::Routine WinPanel::SwingNeedle() {
    engine::Transform* needle = rotaterHolder.get();
    // With no sweep time the inner loops would end without a wait, and the outer loop would spin
    // for ever within one frame.
    if (!needle || rotateTime <= 0) co_return;  // no needle, or one that cannot swing
    const engine::Vec3 e = needle->eulerAngles();
    const engine::Quat ends[2] = {engine::Euler(e.x, e.y, rotatorRanges.x), engine::Euler(e.x, e.y, rotatorRanges.y)};
    while (activateBar) {
        // Sweep 0 runs from the first end to the second and sweep 1 returns. The flag is tested
        // between pairs, so clearing it lets the pair under way finish.
        for (int sweep = 0; sweep < 2; ++sweep) {
            const engine::Quat& from = ends[sweep];
            const engine::Quat& to = ends[1 - sweep];
            for (float t = 0; t < rotateTime;) {
                t += engine::Time::deltaTime();
                // A normalised linear blend, not a spherical one: the needle eases a little at its ends.
                if (engine::Transform* n = rotaterHolder.get())
                    n->SetRotation(engine::QuatBlend(from, to, t / rotateTime));
                co_await engine::NextFrame{};
            }
        }
    }
}

void WinPanel::Update() {
    if (!activateBar) return;
    const engine::Transform* needle = rotaterHolder.get();
    if (!needle) return;
    float z = needle->eulerAngles().z;
    // Folds the angle around zero: 350 becomes -10, which fabs turns into 10 degrees from the
    // centre.
    if (z > 180) z -= 360;
    currentZRot = std::fabs(z);
    currentMultiplier = MultiplierAt(currentZRot);
    // A reward of 10 at ×3 gives 30. PayDoubleCoins pays whatever was computed here last.
    bonusCoinsAmount = currentMultiplier * initialValue;
    if (engine::Label* label = bonusValueText.get()) label->SetText(bonusCoinsAmount);
}

void WinPanel::SetInitialValue(int value) {
    initialValue = value;
    if (engine::Label* label = defaultWinText.get()) label->SetText(value);
}

void WinPanel::SetPrizeValue(float previus, float target) {
    if (engine::Image* bar = fillImage.get()) bar->SetFillAmount(previus);
    const int start = Percent(previus);
    if (engine::Label* label = percentageText.get()) label->SetText(start);
    // The label counts in whole percentages while the bar gets the raw share: 0.3 to 0.4 counts
    // from 30 to 40.
    StartRoutine(FillPrize(start, Percent(target), kPrizeCountSeconds, target));
}

engine::Routine WinPanel::FillPrize(int start, int target, float countSeconds, float fill) {
    co_await engine::WaitSeconds(kPrizeWait);
    if (engine::Image* bar = fillImage.get()) engine::UiTweens::FillAmount(*bar, fill, kPrizeFillSeconds);
    for (float t = 0; t < countSeconds;) {
        t += engine::Time::deltaTime();
        const int shown = int(engine::Lerp(float(start), float(target), t / countSeconds));
        if (engine::Label* label = percentageText.get()) label->SetText(std::to_string(shown) + "%");
        co_await engine::NextFrame{};
    }
    // The value in the loop is truncated and depends on the frame steps, so the exact target is
    // written once at the end.
    if (engine::Label* label = percentageText.get()) label->SetText(std::to_string(target) + "%");
    // The test uses the truncated percentage, so a share of 0.999 counts as 99 and pays no prize.
    if (target < 100) co_return;

    // A full bar: a copy of the payout display takes the bar's place, and the prize follows.
    Vibration::Vibrate(100);
    engine::Image* bar = fillImage.get();
    // The place is read before the bar's container is hidden. Without a bar the copy appears at
    // the panel's own position.
    const engine::Vec3 place = bar ? bar->transform().position() : transform().position();
    engine::SceneObject* payout =
        coinsBonus ? engine::Instantiate(*coinsBonus, place, engine::kIdentityQuat, &transform()) : nullptr;
    if (bar)
        if (engine::Transform* container = bar->transform().parent()) container->sceneObject().SetActive(false);
    if (payout) {
        payout->SetActive(true);
        // A UI copy lays itself out at its anchors when it first wakes: put it back in the bar's place.
        payout->transform().SetPosition(place);
    }
    co_await engine::WaitSeconds(kPrizePayoutDelay);
    // The integer range leaves out its upper bound, so the + 1 lets 59 come up.
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, engine::Random::Range(kPrizeMin, kPrizeMax + 1));
}

void WinPanel::OnNextLevelButtonPressed() {
    Vibration::Vibrate(50);
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, initialValue);
    // The level must be stored before Leave reloads the scene, or the same level would load again.
    if (GameManager* game = GameManager::instance.get()) game->LevelCompleted();
    StartRoutine(Leave());
}

void WinPanel::OnDoubleCoinsPressed() {
    Vibration::Vibrate(50);
    if (MaxManager* ads = MaxManager::ins.get()) ads->ShowRewardedAd(RewardType::doubleCoins);
}

void WinPanel::DoubleCoins_Rewarded() { StartRoutine(PayDoubleCoins()); }

engine::Routine WinPanel::PayDoubleCoins() {
    // Only the multiplied reward, and the stored level stays: the same level is played again.
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, bonusCoinsAmount);
    co_await Leave();
}

// Shared by both exits. The payout shows for 2.25 s and the fade gets 0.5 s, so the reload comes
// about 2.75 s after the call.
engine::Routine WinPanel::Leave() {
    if (coinsBonus) coinsBonus->SetActive(true);
    // Both buttons go before the first wait, so the reward cannot be asked for again while the
    // payout shows.
    for (const engine::Ref<engine::SceneObject>* o : {&netLevelButton, &doubleCoinsButton, &bonusAreaMeter})
        if (engine::SceneObject* object = o->get()) object->SetActive(false);
    if (UI_Manager* ui = UI_Manager::instance.get()) ui->SetUIBlockerState(true);
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("coin", false);
    co_await engine::WaitSeconds(kPayoutShowSeconds);
    // The fade is started without a restart of its own because this routine does the reload.
    // kFadeWait has to cover the flow's half-second fade, or the reload would cut it short.
    if (UI_Manager* flow = UI_Manager::instance.get()) flow->AcivateFAdeImage();
    co_await engine::WaitSeconds(kFadeWait);
    if (GameManager* game = GameManager::instance.get()) game->RestartScene(0);
}

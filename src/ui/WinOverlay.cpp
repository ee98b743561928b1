/*
 * Shows the coin reward and the prize progress of a won level, and on a tap stores the win and
 * reloads the scene.
 */
#include "ui/WinOverlay.h"

#include <string>

#include "game/GameManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"

namespace {
constexpr float kPrizeFillSeconds = 1;
}

void WinOverlay::SetInitialValue(int value) {
    initialValue = value;
    if (engine::Label* label = coinsText.get()) label->SetText(value);
}

void WinOverlay::SetPrizeValue(float previus, float target) {
    if (engine::Image* bar = fillImage.get()) {
        // Set first, so that the tween starts from the earlier progress.
        bar->SetFillAmount(previus);
        engine::UiTweens::FillAmount(*bar, target, kPrizeFillSeconds);
    }
    if (engine::Label* label = percentageText.get()) label->SetText(std::to_string(int(target * 100.0f)) + "%");
}

void WinOverlay::Continue() {
    GameManager* game = GameManager::instance.get();
    // Without a game manager the tap has no effect.
    if (!game) return;
    game->LevelCompleted();
    game->RestartScene(0);
}

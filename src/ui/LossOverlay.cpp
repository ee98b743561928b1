/*
 * Forwards the tap to the game manager, if one exists.
 */
#include "ui/LossOverlay.h"

#include "game/GameManager.h"

void LossOverlay::Continue() {
    if (GameManager* game = GameManager::instance.get()) game->RestartScene(0);
}

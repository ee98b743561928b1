/*
 * Passes the current level to the ad manager once, when both managers exist.
 */
#include "ads/InterstitialBreak.h"

#include "ads/MaxManager.h"
#include "game/GameManager.h"

void InterstitialBreak::Start() {
    MaxManager* ads = MaxManager::ins.get();
    GameManager* game = GameManager::instance.get();
    if (ads && game) ads->OnLevelLoaded(game->currentLevel);
}

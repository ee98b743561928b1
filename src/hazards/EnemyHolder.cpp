#include "hazards/EnemyHolder.h"

#include "game/LevelManager.h"
#include "platform/Tween.h"

void EnemyHolder::CallEnemyMove() {
    const LevelManager* level = LevelManager::instance.get();
    if (!level) return;
    engine::Tweens::Move(transform(), level->GetFinishLinePos(), movetime);
}

#include "hazards/MovingEnemy.h"

#include "game/LevelManager.h"
#include "gang/PlayerController.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace {

// The gang controller while it runs; none in the home phase, past the end line or after a loss.
const PlayerController* RunningGang() {
    const LevelManager* level = LevelManager::instance.get();
    const PlayerController* gang = level ? level->playerController.get() : nullptr;
    return gang && gang->isPlaying ? gang : nullptr;
}

}  // namespace

void MovingEnemy::Start() { transform().SetEulerAngles({0, 180, 0}); }

void MovingEnemy::Update() {
    const PlayerController* gang = RunningGang();
    if (!gang) return;
    if (!startMove) {
        const engine::Vec3 centre = transform().position() + detectOffset;
        targetOnRage = glm::distance(gang->transform().position(), centre) <= detectRange;
        if (targetOnRage) StartMove();
    }
    if (isMoving) transform().SetPosition(transform().position() + engine::Vec3{0, 0, -1} * speed * engine::Time::deltaTime());
}

void MovingEnemy::StartMove() {
    startMove = true;
    const engine::Vec3 euler = transform().eulerAngles();
    const float y = euler.y, z = euler.z;
    // The tweens are bound to this transform and die with it, so `this` is alive when they call back.
    engine::Tweens::Rotate(transform(), engine::Vec3{-40, y, z}, 0.5f).OnComplete([this, y, z] {
        engine::Tweens::Rotate(transform(), engine::Vec3{0, y, z}, 0.3f).OnComplete([this] {
            isMoving = true;
            engine::Destroy(sceneObject(), kLifeAfterStart);
        });
    });
}

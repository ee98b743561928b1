/*
 * Takes a parked rider through watching, rearing, dropping and riding. StartMove sets rearClock_
 * to 0, which makes Update call Rear each frame; Rear plays both stages and then sets isMoving,
 * and from there Update moves the rider.
 */
#include "hazards/MovingEnemy.h"

#include "game/LevelManager.h"
#include "gang/PlayerController.h"
#include "platform/Ease.h"
#include "platform/Engine.h"
#include "platform/Time.h"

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
    const float dt = engine::Time::deltaTime();
    // Has to stay ahead of the gang check, whose early return would otherwise freeze a rearing
    // halfway.
    if (rearClock_ >= 0) Rear(dt);
    const PlayerController* gang = RunningGang();
    if (!gang) return;
    if (!startMove) {
        const engine::Vec3 centre = transform().position() + detectOffset;
        targetOnRage = glm::distance(gang->transform().position(), centre) <= detectRange;
        if (targetOnRage) StartMove();
    }
    if (isMoving) transform().SetPosition(transform().position() + engine::Vec3{0, 0, -1} * speed * dt);
}

void MovingEnemy::StartMove() {
    startMove = true;
    const engine::Vec3 euler = transform().eulerAngles();
    rearFrom_ = transform().rotation();
    // Only x is replaced: from Euler (0, 180, 0) the targets are (-40, 180, 0) and (0, 180, 0).
    rearUp_ = engine::Euler(-40, euler.y, euler.z);
    rearDown_ = engine::Euler(0, euler.y, euler.z);
    dropping_ = false;
    rearClock_ = 0;
}

void MovingEnemy::Rear(float deltaTime) {
    rearClock_ += deltaTime;
    const float length = dropping_ ? kDropSeconds : kRearUpSeconds;
    // Capped so that a long frame ends exactly on the target: 0.6 s into the 0.5 s rearing gives
    // 1, and the spare 0.1 s is not carried into the drop.
    const float p = std::min(rearClock_ / length, 1.0f);
    const engine::Quat end = dropping_ ? rearDown_ : rearUp_;
    transform().SetRotation(engine::Slerp(rearFrom_, end, engine::Evaluate(engine::Ease::OutQuad, p)));
    if (p < 1) return;
    if (!dropping_) {
        // Down again from wherever the rearing ended.
        dropping_ = true;
        rearFrom_ = transform().rotation();
        rearClock_ = 0;
        return;
    }
    // A negative clock stops Update from calling Rear again, so the removal below is scheduled
    // once per start sequence.
    rearClock_ = -1;
    isMoving = true;
    engine::Destroy(sceneObject(), kLifeAfterStart);
}

/*
 * Starts the swing after a random wait and answers the animation's strike event with a smoke puff.
 */
#include "hazards/Hammer_Obstacle.h"

#include "effects/MyObjectPool.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

void Hammer_Obstacle::Start() { StartRoutine(StartSwing()); }

engine::Routine Hammer_Obstacle::StartSwing() {
    startDelay_ = engine::Random::Range(kMinStartDelay, kMaxStartDelay);
    co_await engine::WaitSeconds(startDelay_);
    // The template's animator is disabled, so the hammer hangs still until this line; without an
    // animator it never swings.
    if (engine::Animator* swing = sceneObject().GetComponent<engine::Animator>()) swing->SetEnabled(true);
}

void Hammer_Obstacle::PlaySmokeHit() {
    engine::SceneObject* point = smokePoint.get();
    MyObjectPool* pool = MyObjectPool::instance.get();
    if (point && pool) pool->SpawnParticleFromPool(2, point->transform().position() + engine::Vec3{0, 1, 0});
}

void Hammer_Obstacle::OnAnimationEvent(const engine::AnimationEvent& event) {
    // Events with another name are ignored.
    if (event.name == kStrikeEvent) PlaySmokeHit();
}

#include "gang/Charcter_OnBike.h"

#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/animation/Animator.h"

void Charcter_OnBike::Awake() { animator = GetComponent<engine::Animator>(); }

void Charcter_OnBike::Start() { RandomizeAnimator(); }

void Charcter_OnBike::RandomizeAnimator(engine::RandomStream& draws) {
    engine::Animator* a = animator.get();
    LevelManager* level = LevelManager::instance.get();
    if (!a || !level) return;
    // A level without animation sets of this kind keeps whatever controller the rider came with.
    if (engine::SharedAnimatorController controller = level->ReturnRandomAnimatorController(isGirl, draws))
        a->SetRuntimeAnimatorController(std::move(controller));
}

void Charcter_OnBike::CallDanceAnim() {
    if (animator) animator->SetTrigger(kDance);
}

void Charcter_OnBike::CallLoseAnim() {
    if (animator) animator->SetTrigger(kLose);
}

float Charcter_OnBike::CallHitAnim(float speed) {
    engine::Animator* a = animator.get();
    if (!a) return 1;
    a->SetFloat(kHitSpeed, speed);
    a->SetTrigger(kHit);
    GameManager* game = GameManager::instance.get();
    return game ? game->GetAnimationClipTime(*a, kHitClip, speed) : 1.0f;
}

void Charcter_OnBike::CallRandomHitAnim() {
    // The brawl's rounds are only seen: how many there are follows the punch clips and the pauses, so
    // their draws come from the looks' stream and never move the game's.
    RandomizeAnimator(engine::Random::Looks());
    StartRoutine(ContinousHit());
}

engine::Routine Charcter_OnBike::ContinousHit() {
    const float punch = CallHitAnim(1.3f);
    co_await engine::WaitSeconds(punch);
    CallIdleTrigger();
    // A whole number of seconds, 0 or 1: the brawl pauses now and then, never for a fraction.
    co_await engine::WaitSeconds(float(engine::Random::Looks().Range(0, 2)));
    // The next round starts as a routine of its own, with a freshly drawn controller; this one ends.
    CallRandomHitAnim();
}

void Charcter_OnBike::GoToMoveState() {
    if (animator) animator->SetBool(kRun, true);
}

void Charcter_OnBike::CallToMove() {
    if (!animator) return;
    animator->SetTrigger(kIdle);
    animator->SetBool(kRun, true);
}

void Charcter_OnBike::CallIdleTrigger() {
    if (!animator) return;
    animator->SetBool(kRun, false);
    animator->SetTrigger(kIdle);
}

void Charcter_OnBike::GoToIdleState() {
    if (animator) animator->SetBool(kRun, false);
}

void Charcter_OnBike::ActivateIdleMode() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (animator) animator->SetTrigger(kIdle);
}

void Charcter_OnBike::ActivateSittingMode() {
    if (animator) animator->SetTrigger(kSit);
}

void Charcter_OnBike::RideBike() {
    if (animator) animator->SetTrigger(kRide);
}

void Charcter_OnBike::BecameLeader() {
    LevelManager* level = LevelManager::instance.get();
    if (!level) return;
    const engine::Vec3 size = level->leaderSize;
    engine::Transform& t = transform();
    engine::Ref<engine::Transform> self = &t;
    engine::Tweens::PunchScale(t, size, 0.3f, 3, 1).OnComplete([self, size] {
        if (engine::Transform* target = self.get()) engine::Tweens::Scale(*target, size, 0.5f);
    });
}

bool Charcter_OnBike::Evolve(int totalEvovlePoints) {
    const int looks = int(evolveMeshes.size());
    if (looks == 0 || evovleIndex >= looks || totalEvovlePoints < requireToEvovle) return false;
    requireToEvovle += 3;
    evovleIndex += 1;
    // Past the last look the counters still advance, so later calls keep failing at the first test.
    if (evovleIndex >= looks) return false;
    for (const engine::Ref<engine::SceneObject>& look : evolveMeshes)
        if (look) look->SetActive(false);
    if (engine::SceneObject* shown = evolveMeshes[size_t(evovleIndex)].get()) shown->SetActive(true);
    return true;
}

Charcter_OnBike* Charcter_OnBike::SwapAvatar(Charcter_OnBike* rider, const engine::Prefab& avatar, engine::Transform* seat) {
    if (!rider && !seat) {
        engine::Log::Warning("Charcter_OnBike: no rider and no seat for the avatar");
        return nullptr;
    }
    engine::SceneObject* clone = engine::Instantiate(avatar, rider ? rider->transform().parent() : seat);
    if (!clone) return nullptr;
    Charcter_OnBike* fresh = clone->GetComponentInChildren<Charcter_OnBike>(true);
    if (!rider) return fresh;
    engine::Transform& old = rider->transform();
    engine::Transform& placed = clone->transform();
    placed.SetLocalPosition(old.localPosition());
    placed.SetLocalRotation(old.localRotation());
    placed.SetLocalScale(old.localScale());
    if (fresh) fresh->isGangLeader = rider->isGangLeader;
    engine::Destroy(rider->sceneObject());
    return fresh;
}

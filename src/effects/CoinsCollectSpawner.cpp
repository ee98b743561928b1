/*
 * Runs a coin burst each time the object is enabled. SpawnCoins resets the counters and makes the
 * first coin at once; Transform_pickup then schedules itself until the count runs out, while a
 * separate routine waits to hide the object.
 */
#include "effects/CoinsCollectSpawner.h"

#include "platform/Random.h"
#include "platform/Tween.h"

void CoinsCollectSpawner::Awake() {
    if (!instance) instance = this;
}

void CoinsCollectSpawner::OnEnable() { SpawnCoins(); }

void CoinsCollectSpawner::SpawnCoins() {
    coinCounter = numberOfCoins;
    // Keeps the full count while coinCounter runs down, so the interval stays even: 10 coins over
    // 1 s come 0.1 s apart, the last at 0.9 s.
    outCounter = float(numberOfCoins);
    posStart = pointStart ? pointStart->transform().localPosition() : engine::Vectors::kZero;
    Transform_pickup();
    StartRoutine(HideAfterBurst());
}

engine::Routine CoinsCollectSpawner::HideAfterBurst() {
    // With the default times this is 1 + 1 + 0.5 = 2.5 s.
    co_await engine::WaitSeconds(TimeSpwaning + TimeFlying + 0.5f);
    sceneObject().SetActive(false);
}

void CoinsCollectSpawner::Transform_pickup() {
    const engine::Vec3 p0 = pointStart ? pointStart->transform().localPosition() : posStart;
    const engine::Vec3 p1 = p0 + engine::Vec3(engine::Random::Looks().Range(-SpawnDistance, SpawnDistance),
                                              engine::Random::Looks().Range(-SpawnDistance, SpawnDistance), 0);
    if (engine::SceneObject* copy = coin ? engine::Instantiate(coin, parent.get()) : nullptr) {
        engine::Transform& t = copy->transform();
        t.SetLocalRotation(engine::kIdentityQuat);
        t.SetLocalScale(engine::Vectors::kOne);
        t.SetLocalPosition(posStart);
        engine::Tweens::LocalPath(t, {p0, p1}, 1, engine::PathType::Linear, 20);
    }
    // A count of 0 or less still makes this one coin.
    if (--coinCounter > 0) Invoke([this] { Transform_pickup(); }, TimeSpwaning / outCounter);
}

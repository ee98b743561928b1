/*
 * Copies its settings from the registered burst at start, then spins the coin in an endless
 * routine while a delayed call launches the flight.
 */
#include "effects/Spawner.h"

#include "audio/Vibration.h"
#include "effects/CoinsCollectSpawner.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Tween.h"

void Spawner::Start() {
    CoinsCollectSpawner* burst = CoinsCollectSpawner::instance.get();
    // Without a burst the coin neither spins nor flies.
    if (!burst) return;
    speed = burst->speedOfCoinRotation;
    JumpPower = burst->JumpPower;
    numberOfJumps = burst->numberOfJumps;
    if (burst->RandSpeed) speed = engine::Random::Looks().Range(-burst->speedOfCoinRotation, burst->speedOfCoinRotation);
    StartRoutine(Spin());
    // Without an end point the coin jumps on the spot. The position is read once, so an end point
    // that moves later is not followed.
    PointEnd = burst->pointEnd ? burst->pointEnd->transform().position() : transform().position();
    Time2 = burst->TimeFlying;
    Invoke([this] { Fly(); }, 1);
}

engine::Routine Spawner::Spin() {
    for (;;) {
        euler = transform().localEulerAngles();
        euler.z += speed * engine::Time::deltaTime();
        co_await engine::WaitEndOfFrame{};
        // Writes angles read before the wait, so a rotation set in between is overwritten.
        transform().SetLocalEulerAngles(euler);
        co_await engine::NextFrame{};
    }
}

void Spawner::Fly() {
    engine::Tweens::Jump(transform(), PointEnd, JumpPower, numberOfJumps, Time2);
    engine::Tweens::Scale(transform(), 0.0f, Time2);
    Vibration::Vibrate(25);
}

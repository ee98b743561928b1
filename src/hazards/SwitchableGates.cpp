/*
 * Trades the local positions of two gates on a random draw, which presumes that both share one
 * parent.
 */
#include "hazards/SwitchableGates.h"

#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

void SwitchableGates::Start() {
    if (engine::Random::Value() <= 0.5f) return;
    engine::SceneObject* good = goodGate.get();
    engine::SceneObject* bad = badGate.get();
    if (!good || !bad) return;
    // Kept aside because the next line overwrites it.
    const engine::Vec3 goodAt = good->transform().localPosition();
    good->transform().SetLocalPosition(bad->transform().localPosition());
    bad->transform().SetLocalPosition(goodAt);
}

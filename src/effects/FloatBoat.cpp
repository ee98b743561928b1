/*
 * Pushes a body up in proportion to its depth, once per physics step.
 */
#include "effects/FloatBoat.h"

#include "platform/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

void FloatBoat::FixedUpdate() {
    engine::Rigidbody* body = rg.get();
    if (!body || floatHeight == 0) return;
    // With waterLevel 1 and floatHeight 0.5, a body at y 1 gets 1, at 1.25 gets 0.5, and at 1.5
    // gets 0.
    forceFactor = 1 - (body->position().y - waterLevel) / floatHeight;
    if (forceFactor <= 0) return;
    const float push = forceFactor - body->velocity().y * bounceDamp + engine::Random::Looks().Range(randomRange.x, randomRange.y);
    body->AddForce(-engine::Physics::gravity() * push);
}

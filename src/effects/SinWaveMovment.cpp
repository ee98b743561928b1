/*
 * Adds a sine step to the object's current position, so movement from elsewhere is kept and the
 * bob comes on top.
 */
#include "effects/SinWaveMovment.h"

#include <cmath>

#include "platform/Random.h"
#include "platform/Time.h"

void SinWaveMovment::Start() { speed = engine::Random::Looks().Range(0.6f, 1.1f); }

void SinWaveMovment::Update() {
    transform().SetPosition(transform().position() +
                            engine::Vectors::kUp * (std::sin(engine::Time::time() * speed) * magnitude));
}

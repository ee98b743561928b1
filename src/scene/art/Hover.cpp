#include "scene/art/Hover.h"

#include <cmath>

#include "platform/Time.h"
#include "platform/Transform.h"

namespace scene::art {

void Hover::Start() {
    engine::Transform& t = transform();
    restPosition_ = t.localPosition();
    restScale_ = t.localScale();
    restRotation_ = t.localRotation();
    // Waiting bikes stand in rows: offset each by where it stands so that a row does not bob in unison.
    engine::Vec3 p = t.position();
    phase_ = std::fmod(std::fabs(p.z * 0.37f + p.x * 0.61f), 1.0f);
}

void Hover::Update() {
    engine::Transform& t = transform();
    float now = engine::Time::time();
    float bob = bobPeriod > 0 ? std::sin(2 * engine::kPi * (now / bobPeriod + phase_)) : 0.0f;
    t.SetLocalPosition(restPosition_ + engine::Vec3(0, bobHeight * bob, 0));
    if (spinSpeed != 0) {
        angle_ = std::fmod(angle_ + spinSpeed * engine::Time::deltaTime(), 360.0f);
        t.SetLocalRotation(restRotation_ * engine::AngleAxis(angle_, engine::Vec3(0, 1, 0)));
    }
    if (pulse != 0 && pulsePeriod > 0) {
        float k = 1 + pulse * std::sin(2 * engine::kPi * (now / pulsePeriod + phase_));
        t.SetLocalScale(restScale_ * k);
    }
}

}  // namespace scene::art

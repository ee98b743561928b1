#include "effects/Rotate.h"

#include "platform/Time.h"
#include "platform/Tween.h"

void Rotate::Update() {
    float degrees = speed * engine::Time::deltaTime();
    transform().Rotate(axis, degrees, space == RotateSpace::Local ? engine::Space::Self : engine::Space::World);
}

void Rotate::SetSpeed(float targetSpeed, float timeValue) {
    engine::Tweens::Kill(*this);  // a new speed replaces an easing still under way
    engine::Tweens::To(this, speed, targetSpeed, timeValue);
}

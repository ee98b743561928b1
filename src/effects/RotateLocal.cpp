/*
 * Multiplies each frame's small turn onto the current local rotation.
 */
#include "effects/RotateLocal.h"

#include "platform/Time.h"

void RotateLocal::Update() {
    transform().SetLocalRotation(transform().localRotation() * engine::Euler(axis * speed * engine::Time::deltaTime()));
}

/*
 * Applies one turn to both the offset from the target and the object's own rotation, so the same
 * side keeps facing the target.
 */
#include "effects/RotateAround.h"

void RotateAround::Update() {
    const engine::Transform* centre = target.get();
    if (!centre) return;
    const engine::Quat turn = engine::AngleAxis(speed, engine::Vectors::kUp);
    const engine::Vec3 pivot = centre->position();
    engine::Transform& own = transform();
    own.SetPosition(pivot + turn * (own.position() - pivot));
    own.SetRotation(turn * own.rotation());
}

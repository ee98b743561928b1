/*
 * Each frame, calls RideBike on a rider parented under this seat whose animator has settled in
 * Idle, as it does after a punch.
 */
#include "scene/art/RiderSeat.h"

#include "gang/Charcter_OnBike.h"
#include "hazards/EnemyBike.h"
#include "platform/animation/Animator.h"

namespace scene::art {

namespace {

bool IsUnder(const engine::Transform& child, const engine::Transform& root) {
    for (const engine::Transform* t = child.parent(); t; t = t->parent())
        if (t == &root) return true;
    return false;
}

}  // namespace

void RiderSeat::LateUpdate() {
    const EnemyBike* owner = bike.get();
    Charcter_OnBike* seated = owner ? owner->charcter_OnBike.get() : rider.get();
    if (!seated || !IsUnder(seated->transform(), transform())) return;
    const engine::Animator* pose = seated->animator.get();
    // While blending from Idle to Ride the current state is still Idle, so skipping transitions
    // avoids calling RideBike again mid-blend.
    if (pose && !pose->isInTransition() && pose->currentStateName() == "Idle") seated->RideBike();
}

}  // namespace scene::art

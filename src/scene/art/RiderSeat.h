#pragma once
// Keeps a rival rider seated in the riding pose while it is on its bike: a rider put there fresh (the
// level's avatar swap, say) starts standing. Once the rider has left the bike's hierarchy (jumped off)
// it is left alone. The rider is the enemy bike's current one when `bike` is set, else `rider`.
//
// Frame cost: the late step allocates nothing.
#include "platform/Component.h"
#include "platform/Object.h"

class Charcter_OnBike;
class EnemyBike;

namespace scene::art {

class RiderSeat : public engine::Component {
public:
    engine::Ref<EnemyBike> bike;
    engine::Ref<Charcter_OnBike> rider;

    void LateUpdate() override;
};

}  // namespace scene::art

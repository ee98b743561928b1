#pragma once
// The bike showroom's 3D stage: where the bike on display stands, and the burst that celebrates a
// purchase or a selection.
#include "platform/Engine.h"
#include "platform/rendering/ParticleSystem.h"

class ShopWorlHolder : public engine::Component {
public:
    engine::Ref<engine::Transform> instantiatePoint;      // scene-set: the shown bike's parent
    engine::Ref<engine::ParticleSystem> shopParticles;    // scene-set, may be empty

    void RefreshHolder();  // empties the stage: every child of instantiatePoint, last to first
    void PlayParticles();  // plays shopParticles when set
};

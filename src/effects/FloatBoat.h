#pragma once
// Keeps a body afloat: below `waterLevel` + `floatHeight` each physics step pushes it up against gravity,
// the harder the deeper it is, damped by its rise and jostled by a random share from `randomRange`. Above
// that height nothing is applied and the body falls.
#include "platform/Engine.h"

namespace engine {
class Rigidbody;
}

class FloatBoat : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rg;       // scene-set
    float waterLevel = 1;                    // world height of the surface (scene-set)
    float floatHeight = 0.5f;                // depth of the lifting layer above the surface (scene-set)
    float bounceDamp = 0.05f;                // scene-set
    engine::Vec2 randomRange{0, 0};          // lowest and highest random push, in gravities (scene-set)

    void FixedUpdate() override;

private:
    float forceFactor = 0;
};

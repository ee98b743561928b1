#pragma once
// One flying piece of an exploded model: moves itself under gravity, spins, shrinks to nothing after a
// delay and then destroys its object. Added by Fracture::Explode.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class FracturePiece : public Component {
public:
    Vec3 velocity{0, 0, 0};          // metres per second
    Vec3 spinAxis{0, 1, 0};          // unit, world space
    float spinSpeed = 0;             // degrees per second
    float gravity = 9.81f;           // metres per second², downwards
    bool hasFloor = false;
    float floorHeight = 0;           // world y where it lands when hasFloor
    float fadeDelay = 1.5f;          // seconds before shrinking starts
    float fadeDuration = 1;          // seconds to shrink to nothing

    float age() const { return age_; }
    void Awake() override;
    void Update() override;

private:
    Vec3 startScale_{1, 1, 1};
    float age_ = 0;
    bool dying_ = false;
};

}  // namespace engine

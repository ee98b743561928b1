#pragma once
// A model that can blow apart. The object holds its pre-broken pieces as children (under `piecesRoot`
// when set, else directly); Explode hides the intact model, frees every piece and throws it away from the
// explosion centre with a random outward speed and spin. Pieces then fly under gravity, shrink to nothing
// and are destroyed. The pieces move themselves, so they need no physics bodies.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {

class SceneObject;

class Fracture : public Component {
public:
    Ref<SceneObject> intactModel;    // hidden by Explode; may be empty (the pieces are the model)
    Ref<SceneObject> piecesRoot;     // its children are the pieces; empty: this object's own children
    Vec3 explosionCenter{0, 0, 0};   // in this object's local space
    float force = 8;                 // metres per second, the average initial speed of a piece
    float forceJitter = 0.4f;        // 0..1: each piece's speed varies by up to this fraction
    float upwardsBias = 0.6f;        // added to the outward direction's up part before normalising
    float spin = 360;                // degrees per second, the fastest a piece spins
    float gravity = 9.81f;           // metres per second², downwards
    bool hasFloor = false;           // pieces land on y = floorHeight instead of falling for ever
    float floorHeight = 0;           // world y of that floor
    float fadeDelay = 1.5f;          // seconds of flight before a piece starts shrinking
    float fadeDuration = 1;          // seconds from full size to nothing; then the piece is destroyed

    // Blows every piece apart at once. A second call does nothing.
    void Explode();
    bool exploded() const { return exploded_; }

private:
    std::vector<SceneObject*> CollectPieces() const;
    bool exploded_ = false;
};

}  // namespace engine

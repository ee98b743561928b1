#include "platform/fracture/FracturePiece.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace engine {

namespace {
constexpr float kBounce = 0.3f;      // share of the downward speed kept when a piece hits the floor
constexpr float kFloorGrip = 0.6f;   // share of the sliding speed kept per floor contact
}  // namespace

void FracturePiece::Awake() { startScale_ = transform().localScale(); }

void FracturePiece::Update() {
    float dt = Time::deltaTime();
    if (dt <= 0 || dying_) return;
    age_ += dt;

    Transform& t = transform();
    velocity.y -= gravity * dt;
    Vec3 position = t.position() + velocity * dt;
    if (hasFloor && position.y < floorHeight) {
        position.y = floorHeight;
        if (velocity.y < 0) velocity.y = -velocity.y * kBounce;
        velocity.x *= kFloorGrip;
        velocity.z *= kFloorGrip;
        spinSpeed *= kFloorGrip;
    }
    t.SetPosition(position);
    if (spinSpeed != 0) t.SetRotation(AngleAxis(spinSpeed * dt, spinAxis) * t.rotation());

    if (age_ <= fadeDelay) return;
    float shrink = fadeDuration > 0 ? std::min(1.0f, (age_ - fadeDelay) / fadeDuration) : 1.0f;
    t.SetLocalScale(startScale_ * (1 - shrink));
    if (shrink >= 1) {
        dying_ = true;
        Destroy(sceneObject());
    }
}

}  // namespace engine

#pragma once
// Drifts a physics body to a point: at most 0.2 units a physics step, through the kinematic move so its
// contacts still fire, and it stops exactly on the point.
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Rigidbody;
}

class GoToCenter : public engine::Component {
public:
    static constexpr float kStep = 0.2f;  // units per physics step

    engine::Ref<engine::SceneObject> gotoPoint;  // scene-set
    engine::Ref<engine::Rigidbody> rg;           // the body on this object, fetched in the start step

    void Start() override;
    void FixedUpdate() override;
};

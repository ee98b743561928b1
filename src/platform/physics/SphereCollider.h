#pragma once
// A sphere, in the object's local space; the radius scales with the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vec3 center{0, 0, 0};  // local units
    float radius = 0.5f;   // local units

    WorldShape BuildShape(std::vector<Vec3>& points) const override;
};

}  // namespace engine

#pragma once
// A box, in the object's local space (so it turns and scales with the object).
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vec3 center{0, 0, 0};  // local units
    Vec3 size{1, 1, 1};    // local units, full edge lengths

    WorldShape BuildShape(std::vector<Vec3>& points) const override;
};

}  // namespace engine

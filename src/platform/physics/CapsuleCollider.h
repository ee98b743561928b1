#pragma once
// A capsule along one local axis: a cylinder of `height` total length (caps included) with round caps.
// The height scales with that axis, the radius with the larger of the two other axes. A height below
// twice the radius makes a sphere.
#include "platform/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
public:
    Vec3 center{0, 0, 0};                            // local units
    float radius = 0.5f;                             // local units
    float height = 2.0f;                             // local units, end to end
    CapsuleDirection direction = CapsuleDirection::Y;

    WorldShape BuildShape(std::vector<Vec3>& points) const override;
};

}  // namespace engine

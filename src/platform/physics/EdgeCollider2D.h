#pragma once
// A polyline in the object's local x/y plane (local z = 0), thickened by `edgeRadius`. It meets the 3D
// colliders like any other shape: only what the line (plus its radius) really reaches touches it. A
// single point is a sphere of `edgeRadius`; no point at all never touches anything.
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class EdgeCollider2D final : public Collider {
public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};  // local units, in order along the line
    Vec2 offset{0, 0};                                // local units, added to every point
    float edgeRadius = 0;                             // local units, scaled by the object's largest axis

    WorldShape BuildShape(std::vector<Vec3>& out) const override;
};

}  // namespace engine

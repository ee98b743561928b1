/*
 * Places the capsule in the world as a core segment a-b with a radius around it.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/ShapeBuilder.h"

namespace engine {

WorldShape CapsuleCollider::BuildShape(std::vector<Vec3>& /*points*/) const {
    LocalFrame frame(transform());
    int k = int(direction);
    // The two axes across the capsule: for Y (1) these are 2 and 0.
    float radiusScale = std::max(frame.scale[(k + 1) % 3], frame.scale[(k + 2) % 3]);
    WorldShape s;
    s.kind = WorldShape::Kind::Capsule;
    s.center = frame.Point(center);
    s.radius = std::fabs(radius) * radiusScale;
    // Height 2 and radius 0.5 leave 0.5.
    float halfCore = std::max(std::fabs(height) * frame.scale[k] * 0.5f - s.radius, 0.0f);
    s.a = s.center - frame.axis[k] * halfCore;
    s.b = s.center + frame.axis[k] * halfCore;
    return s;
}

}  // namespace engine

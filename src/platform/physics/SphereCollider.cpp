/*
 * Builds the sphere as a capsule whose two ends coincide, so the capsule tests handle it without a
 * separate kind.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/ShapeBuilder.h"

namespace engine {

WorldShape SphereCollider::BuildShape(std::vector<Vec3>& /*points*/) const {
    LocalFrame frame(transform());
    WorldShape s;
    s.kind = WorldShape::Kind::Capsule;
    s.a = s.b = s.center = frame.Point(center);
    s.radius = std::fabs(radius) * frame.MaxScale();
    return s;
}

}  // namespace engine

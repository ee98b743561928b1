/*
 * Places a local polyline in world space by appending its points to the caller's shared array and
 * keeping only their start index and count in the shape.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace engine {

WorldShape EdgeCollider2D::BuildShape(std::vector<Vec3>& out) const {
    WorldShape s;
    if (points.empty()) return s;
    LocalFrame frame(transform());
    s.kind = WorldShape::Kind::Chain;
    s.first = uint32_t(out.size());
    s.count = uint32_t(points.size());
    for (const Vec2& p : points) out.push_back(frame.Point(Vec3(p + offset, 0)));
    s.radius = std::fabs(edgeRadius) * frame.MaxScale();
    s.center = ShapeBounds(s, out.data()).center;
    return s;
}

}  // namespace engine

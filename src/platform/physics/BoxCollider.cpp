/*
 * Places the local box in the world, scaling each half edge along its own axis.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/ShapeBuilder.h"

namespace engine {

WorldShape BoxCollider::BuildShape(std::vector<Vec3>& /*points*/) const {
    LocalFrame frame(transform());
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = frame.Point(center);
    for (int i = 0; i < 3; ++i) {
        s.axis[i] = frame.axis[i];
        // A negative size counts as positive: -2 at scale 3 gives 3.
        s.half[i] = std::fabs(size[i]) * 0.5f * frame.scale[i];
    }
    return s;
}

}  // namespace engine

#pragma once
// Engine-internal: an object's local-to-world frame split into unit axes and per-axis scale, for placing
// collider shapes in the world.
#include <cmath>

#include "platform/Math.h"
#include "platform/Transform.h"

namespace engine {

struct LocalFrame {
    Mat4 matrix;
    Vec3 axis[3];  // unit world directions of the local axes
    Vec3 scale;    // length of each local axis in world units (the lossy scale, never negative)

    explicit LocalFrame(const Transform& t) : matrix(t.localToWorldMatrix()) {
        static const Vec3 kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int i = 0; i < 3; ++i) {
            Vec3 column(matrix[i]);
            float len = glm::length(column);
            scale[i] = len;
            // A zero scale flattens the shape; keep a valid axis so the tests stay finite.
            axis[i] = len > 1e-12f ? column / len : kAxes[i];
        }
    }
    Vec3 Point(const Vec3& local) const { return Vec3(matrix * Vec4(local, 1.0f)); }
    float MaxScale() const { return std::max(scale.x, std::max(scale.y, scale.z)); }
};

}  // namespace engine

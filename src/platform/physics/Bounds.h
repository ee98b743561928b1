#pragma once
// An axis-aligned box in world units: the world bounds of a collider, the area an item spawns in.
#include "platform/Math.h"

namespace engine {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half the size on each axis, never negative

    Bounds() = default;
    Bounds(const Vec3& centerPoint, const Vec3& fullSize) : center(centerPoint), extents(glm::abs(fullSize) * 0.5f) {}
    static Bounds FromMinMax(const Vec3& min, const Vec3& max);

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    void SetMinMax(const Vec3& min, const Vec3& max);

    bool Contains(const Vec3& point) const;          // the faces count as inside
    bool Intersects(const Bounds& other) const;      // touching faces count as intersecting
    void Encapsulate(const Vec3& point);             // grows to hold the point
    void Encapsulate(const Bounds& other);
    void Expand(float amount);                       // grows the size (not the extents) by amount on every axis
    Vec3 ClosestPoint(const Vec3& point) const;      // the point itself when inside
};

}  // namespace engine

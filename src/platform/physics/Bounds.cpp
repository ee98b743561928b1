/*
 * Box arithmetic on a centre and half sizes; changes given as corners go through SetMinMax, which
 * turns them back into that form.
 */
#include "platform/physics/Bounds.h"

namespace engine {

Bounds Bounds::FromMinMax(const Vec3& min, const Vec3& max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

void Bounds::SetMinMax(const Vec3& min, const Vec3& max) {
    center = (min + max) * 0.5f;
    // The abs keeps extents non-negative for swapped corners: 4 and 2 give centre 3, extent 1.
    extents = glm::abs(max - min) * 0.5f;
}

bool Bounds::Contains(const Vec3& p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vec3 d = glm::abs(center - o.center);
    Vec3 r = extents + o.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
}

void Bounds::Encapsulate(const Vec3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }

void Bounds::Encapsulate(const Bounds& o) { SetMinMax(glm::min(min(), o.min()), glm::max(max(), o.max())); }

// Shrinking stops at zero: extent 1 with amount -6 gives 0, not -2.
void Bounds::Expand(float amount) { extents = glm::max(extents + Vec3(amount * 0.5f), Vec3(0)); }

Vec3 Bounds::ClosestPoint(const Vec3& p) const { return glm::clamp(p, min(), max()); }

}  // namespace engine

#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

// Closest points between segments p1-q1 and p2-q2 (parameters s and t along them).
void ClosestSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2) {
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) {
        s = t = 0;
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Any unit vector perpendicular to v (v need not be normalised; a zero v gives world up).
Vec3 Perpendicular(const Vec3& v) {
    if (glm::length(v) < kTiny) return Vec3(0, 1, 0);
    Vec3 c = glm::cross(v, std::fabs(v.y) < 0.9f * glm::length(v) ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
    return glm::normalize(c);
}

ContactResult CapsuleCapsule(const Vec3& a1, const Vec3& b1, float r1, const Vec3& a2, const Vec3& b2, float r2) {
    Vec3 p, q;
    ClosestSegmentSegment(a1, b1, a2, b2, p, q);
    Vec3 d = p - q;
    float len = glm::length(d);
    ContactResult out;
    if (len > kTiny) {
        out.normal = d / len;
    } else {
        // The cores cross: push apart across both segments, else from centre to centre, else up.
        Vec3 c = glm::cross(b1 - a1, b2 - a2);
        Vec3 centres = (a1 + b1) * 0.5f - (a2 + b2) * 0.5f;
        if (glm::length(c) > kTiny) out.normal = glm::normalize(glm::dot(c, centres) < 0 ? -c : c);
        else if (glm::length(centres) > kTiny) out.normal = glm::normalize(centres);
        else out.normal = Perpendicular(b1 - a1);
    }
    out.separation = len - r1 - r2;
    out.point = ((p - out.normal * r1) + (q + out.normal * r2)) * 0.5f;
    return out;
}

// Box-local coordinates of a world point.
Vec3 ToBox(const WorldShape& box, const Vec3& p) {
    Vec3 d = p - box.center;
    return Vec3(glm::dot(d, box.axis[0]), glm::dot(d, box.axis[1]), glm::dot(d, box.axis[2]));
}

Vec3 FromBox(const WorldShape& box, const Vec3& local) {
    return box.center + box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}

Vec3 FromBoxDirection(const WorldShape& box, const Vec3& local) {
    return box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}

// Does the segment p0-p1 (box-local) pass through the box?
bool SegmentHitsBox(const Vec3& p0, const Vec3& p1, const Vec3& h) {
    Vec3 d = p1 - p0;
    float tmin = 0, tmax = 1;
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(d[k]) < kTiny) {
            if (p0[k] < -h[k] || p0[k] > h[k]) return false;
            continue;
        }
        float t1 = (-h[k] - p0[k]) / d[k], t2 = (h[k] - p0[k]) / d[k];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

float DistanceSqToBox(const Vec3& p, const Vec3& h) {
    Vec3 q = glm::clamp(p, -h, h);
    Vec3 d = p - q;
    return glm::dot(d, d);
}

// Capsule (segment a-b, radius r) against a box; the normal points from the box to the capsule.
ContactResult CapsuleBox(const Vec3& a, const Vec3& b, float r, const WorldShape& box) {
    const Vec3& h = box.half;
    Vec3 p0 = ToBox(box, a), p1 = ToBox(box, b);
    ContactResult out;
    if (!SegmentHitsBox(p0, p1, h)) {
        // The distance from a point of the segment to the box is convex along the segment: a golden-section
        // search finds its minimum.
        float t = 0;
        if (glm::length(p1 - p0) > kTiny) {
            constexpr float kGolden = 0.618033988f;
            float lo = 0, hi = 1;
            float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
            float f1 = DistanceSqToBox(p0 + (p1 - p0) * x1, h), f2 = DistanceSqToBox(p0 + (p1 - p0) * x2, h);
            for (int i = 0; i < 40; ++i) {
                if (f1 <= f2) {
                    hi = x2;
                    x2 = x1;
                    f2 = f1;
                    x1 = hi - kGolden * (hi - lo);
                    f1 = DistanceSqToBox(p0 + (p1 - p0) * x1, h);
                } else {
                    lo = x1;
                    x1 = x2;
                    f1 = f2;
                    x2 = lo + kGolden * (hi - lo);
                    f2 = DistanceSqToBox(p0 + (p1 - p0) * x2, h);
                }
            }
            t = (lo + hi) * 0.5f;
            // The ends themselves may be nearer (the search never evaluates exactly 0 or 1).
            if (DistanceSqToBox(p0, h) <= DistanceSqToBox(p0 + (p1 - p0) * t, h)) t = 0;
            if (DistanceSqToBox(p1, h) < DistanceSqToBox(p0 + (p1 - p0) * t, h)) t = 1;
        }
        Vec3 p = p0 + (p1 - p0) * t;
        Vec3 q = glm::clamp(p, -h, h);
        Vec3 d = p - q;
        float len = glm::length(d);
        if (len > kTiny) {
            out.separation = len - r;
            out.normal = FromBoxDirection(box, d / len);
            out.point = FromBox(box, q);
            return out;
        }
    }
    // The core touches or enters the box: push out along the box axis that needs the shortest move.
    float best = 1e30f;
    int bestAxis = 1;
    float bestSign = 1;
    for (int k = 0; k < 3; ++k) {
        float lo = std::min(p0[k], p1[k]) - r, hi = std::max(p0[k], p1[k]) + r;
        float up = h[k] - lo;     // move in +k until the capsule's low side clears the box's high face
        float down = hi + h[k];   // move in -k until the capsule's high side clears the box's low face
        if (up < best) best = up, bestAxis = k, bestSign = 1;
        if (down < best) best = down, bestAxis = k, bestSign = -1;
    }
    Vec3 localNormal(0);
    localNormal[bestAxis] = bestSign;
    Vec3 mid = glm::clamp((p0 + p1) * 0.5f, -h, h);
    mid[bestAxis] = bestSign * h[bestAxis];
    out.separation = -best;
    out.normal = FromBoxDirection(box, localNormal);
    out.point = FromBox(box, mid);
    return out;
}

Vec3 ClosestOnBox(const WorldShape& box, const Vec3& p) { return FromBox(box, glm::clamp(ToBox(box, p), -box.half, box.half)); }

// Separating axes between two boxes; the axis with the largest gap decides. Face axes win ties with edge
// axes so that resting contacts keep a steady normal.
ContactResult BoxBox(const WorldShape& A, const WorldShape& B) {
    Vec3 t = A.center - B.center;
    float best = -1e30f;
    Vec3 bestAxis(0, 1, 0);
    auto consider = [&](Vec3 axis, float bias) {
        float len = glm::length(axis);
        if (len < 1e-4f) return;
        axis /= len;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += A.half[i] * std::fabs(glm::dot(A.axis[i], axis));
            rb += B.half[i] * std::fabs(glm::dot(B.axis[i], axis));
        }
        float dist = glm::dot(t, axis);
        float gap = std::fabs(dist) - ra - rb;
        if (gap - bias > best) {
            best = gap;
            bestAxis = dist < 0 ? -axis : axis;
        }
    };
    for (int i = 0; i < 3; ++i) consider(A.axis[i], 0);
    for (int i = 0; i < 3; ++i) consider(B.axis[i], 0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) consider(glm::cross(A.axis[i], B.axis[j]), 1e-4f);
    ContactResult out;
    out.separation = best;
    out.normal = bestAxis;
    out.point = (ClosestOnBox(B, A.center) + ClosestOnBox(A, B.center)) * 0.5f;
    return out;
}

ContactResult Flip(ContactResult r) {
    r.normal = -r.normal;
    return r;
}

// One capsule (segment a-b, radius r) against any shape but a chain.
ContactResult CapsuleVs(const Vec3& a, const Vec3& b, float r, const WorldShape& other) {
    if (other.kind == WorldShape::Kind::Box) return CapsuleBox(a, b, r, other);
    return CapsuleCapsule(a, b, r, other.a, other.b, other.radius);
}

// Segment i of a chain (a chain of one point is a sphere).
void ChainSegment(const WorldShape& chain, const Vec3* points, uint32_t i, Vec3& a, Vec3& b) {
    a = points[chain.first + i];
    b = chain.count > 1 ? points[chain.first + i + 1] : a;
}

uint32_t SegmentCount(const WorldShape& chain) { return chain.count > 1 ? chain.count - 1 : chain.count; }

ContactResult Apart() {
    ContactResult r;
    r.separation = 1e30f;
    return r;
}

}  // namespace

ContactResult TestShapes(const WorldShape& A, const WorldShape& B, const Vec3* points) {
    using Kind = WorldShape::Kind;
    if (A.kind == Kind::None || B.kind == Kind::None) return Apart();
    if (A.kind == Kind::Chain) {
        ContactResult best = Apart();
        for (uint32_t i = 0; i < SegmentCount(A); ++i) {
            WorldShape piece;
            piece.kind = Kind::Capsule;
            ChainSegment(A, points, i, piece.a, piece.b);
            piece.radius = A.radius;
            ContactResult r = TestShapes(piece, B, points);
            if (r.separation < best.separation) best = r;
        }
        return best;
    }
    if (B.kind == Kind::Chain) return Flip(TestShapes(B, A, points));
    if (A.kind == Kind::Box && B.kind == Kind::Box) return BoxBox(A, B);
    if (A.kind == Kind::Box) return Flip(CapsuleVs(B.a, B.b, B.radius, A));
    return CapsuleVs(A.a, A.b, A.radius, B);
}

Bounds ShapeBounds(const WorldShape& s, const Vec3* points) {
    switch (s.kind) {
        case WorldShape::Kind::Box: {
            Vec3 e(0);
            for (int i = 0; i < 3; ++i) e += glm::abs(s.axis[i]) * s.half[i];
            Bounds b;
            b.center = s.center;
            b.extents = e;
            return b;
        }
        case WorldShape::Kind::Capsule:
            return Bounds::FromMinMax(glm::min(s.a, s.b) - Vec3(s.radius), glm::max(s.a, s.b) + Vec3(s.radius));
        case WorldShape::Kind::Chain: {
            if (s.count == 0) return Bounds();
            Vec3 lo = points[s.first], hi = lo;
            for (uint32_t i = 1; i < s.count; ++i) {
                lo = glm::min(lo, points[s.first + i]);
                hi = glm::max(hi, points[s.first + i]);
            }
            return Bounds::FromMinMax(lo - Vec3(s.radius), hi + Vec3(s.radius));
        }
        case WorldShape::Kind::None:
            break;
    }
    return Bounds();
}

}  // namespace engine

/*
 * Computes signed distances from a point to simple shapes. Strokes reduce to the distance to a
 * centre line minus half the width, while polygons and stars share one outline routine that also
 * decides the sign. Nothing is stored between calls, so each result depends only on its arguments.
 */
#include "platform/graphics/icons/IconShapes.h"

#include <algorithm>
#include <cmath>

namespace engine::iconshapes {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }

// Unsigned distance to a segment.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = Dot(ba, ba);
    // Clamping keeps the nearest point between the ends, which gives strokes their round caps. A
    // zero-length segment would divide by zero, so it is treated as the point a.
    float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}

// Distance to the closed outline, negative inside (crossing-number test for the sign).
float PolygonDistance(Vec2 p, const Vec2* v, size_t n) {
    // Seeds the minimum, kept squared until the return, and so needs at least one vertex.
    float d = Dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        d = std::min(d, SegmentDistance(p, v[j], v[i]) * SegmentDistance(p, v[j], v[i]));
        // One end must be strictly above p.y and the other not, so a vertex level with the point
        // is not counted twice. It also rules out horizontal edges, whose division below would be
        // by zero.
        bool crosses = (v[i].y > p.y) != (v[j].y > p.y);
        if (crosses && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

}  // namespace

Vec2 Rotate(Vec2 p, float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float Circle(Vec2 p, Vec2 center, float radius) { return Length(p - center) - radius; }

float Box(Vec2 p, Vec2 center, Vec2 halfSize, float cornerRadius) {
    // The box is shrunk by the corner radius, which is taken off the distance again below. With
    // half size (0.2, 0.15), radius 0.05 and a point 0.3 to the right, q is (0.15, -0.1) and the
    // result 0.1.
    Vec2 q = glm::abs(p - center) - halfSize + Vec2(cornerRadius);
    return Length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) { return SegmentDistance(p, a, b) - halfWidth; }

float Polyline(Vec2 p, std::initializer_list<Vec2> points, float halfWidth) {
    float d = 1e9f;
    const Vec2* v = points.begin();
    for (size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance(p, v[i - 1], v[i]));
    return d - halfWidth;
}

float Polygon(Vec2 p, std::initializer_list<Vec2> points) { return PolygonDistance(p, points.begin(), points.size()); }

float Ring(Vec2 p, Vec2 center, float radius, float halfWidth) {
    return std::abs(Length(p - center) - radius) - halfWidth;
}

float Arc(Vec2 p, Vec2 center, float radius, float fromDegrees, float toDegrees, float halfWidth) {
    Vec2 d = p - center;
    float sweep = toDegrees - fromDegrees;
    float angle = std::atan2(d.y, d.x) * kRad2Deg - fromDegrees;
    // For an arc from 120 to 420 the sweep is 300: a point at 30 degrees wraps from -90 to 270 and
    // is on the arc, one at 90 wraps to 330 and is in the gap.
    angle = angle - 360.0f * std::floor(angle / 360.0f);  // [0, 360) from the start
    if (angle <= sweep) return std::abs(Length(d) - radius) - halfWidth;
    // In the gap the nearest part of the stroke is one of its two ends.
    Vec2 a = center + radius * Vec2(std::cos(fromDegrees * kDeg2Rad), std::sin(fromDegrees * kDeg2Rad));
    Vec2 b = center + radius * Vec2(std::cos(toDegrees * kDeg2Rad), std::sin(toDegrees * kDeg2Rad));
    return std::min(Length(p - a), Length(p - b)) - halfWidth;
}

float Star(Vec2 p, Vec2 center, int points, float outerRadius, float innerRadius, float rotationDegrees) {
    Vec2 v[32];
    // Outer and inner corners alternate, so 16 points is the most that v can hold.
    int n = std::clamp(points, 2, 16) * 2;
    for (int i = 0; i < n; ++i) {
        float a = (rotationDegrees + 180.0f * float(i) / float(n / 2)) * kDeg2Rad;
        float r = i % 2 == 0 ? outerRadius : innerRadius;
        v[i] = center + r * Vec2(std::cos(a), std::sin(a));
    }
    return PolygonDistance(p, v, size_t(n));
}

}  // namespace engine::iconshapes

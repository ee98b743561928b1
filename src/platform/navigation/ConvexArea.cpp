/*
 * Builds convex polygons and answers distance, containment and clipping questions about them.
 * FromPoints and Intersect produce the counter-clockwise corners, then ComputeEdges derives one
 * normal and offset per edge. Contains, ClipSegment and Intersect work from those cached edges, so
 * ComputeEdges must run again whenever the corners change. Each query handles the empty polygon
 * first.
 */
#include "platform/navigation/ConvexArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Positive when b lies left of the line o→a, negative when right, 0 when collinear: (0,0), (1,0),
// (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Outward unit normal of the edge a→b of a counter-clockwise polygon (the inside is on the left).
Vec2 OutwardNormal(Vec2 a, Vec2 b) {
    // Turns the edge a quarter clockwise: (0,0)→(2,0) gives (0,-1), away from an inside that lies
    // above. A zero-length edge gives a zero normal instead of dividing by 0.
    Vec2 d = b - a;
    float len = glm::length(d);
    return len > 0 ? Vec2(d.y, -d.x) / len : Vec2(0, 0);
}

Vec2 ClosestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 d = b - a;
    float len2 = glm::dot(d, d);
    if (len2 <= 0) return a;
    float t = std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f);
    return a + d * t;
}

float DistanceSq(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

ConvexArea ConvexArea::FromPoints(const std::vector<Vec2>& points) {
    std::vector<Vec2> pts;
    pts.reserve(points.size());
    // A NaN would break the ordering std::sort relies on.
    for (Vec2 p : points)
        if (std::isfinite(p.x) && std::isfinite(p.y)) pts.push_back(p);
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // std::unique drops only adjacent repeats, so it needs the sort before it.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    ConvexArea area;
    if (pts.size() < 3) return area;

    // Monotone chain; collinear points are dropped so that every edge turns left.
    std::vector<Vec2> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Upper chain, walked back from the second-to-last point, as the last is already on the hull.
    // `lower` stops the popping from eating into the finished lower chain.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The walk ends on the point it began with, so the final entry is a repeat.
    hull.resize(k - 1);
    if (hull.size() < 3) return area;

    // Shoelace sum: a unit square gives 2, so the limit below applies to double the area.
    float twiceArea = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vec2& a = hull[i];
        const Vec2& b = hull[(i + 1) % hull.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    if (twiceArea < 1e-8f) return area;
    area.corners_ = std::move(hull);
    area.ComputeEdges();
    return area;
}

void ConvexArea::ComputeEdges() {
    normals_.resize(corners_.size());
    offsets_.resize(corners_.size());
    for (size_t i = 0; i < corners_.size(); ++i) {
        normals_[i] = OutwardNormal(corners_[i], corners_[(i + 1) % corners_.size()]);
        offsets_[i] = glm::dot(normals_[i], corners_[i]);
    }
}

Vec2 ConvexArea::Centroid() const {
    Vec2 sum(0, 0);
    for (Vec2 c : corners_) sum += c;
    return corners_.empty() ? sum : sum / float(corners_.size());
}

// Compares squared distances over each pair and takes a single root at the end.
float ConvexArea::Diameter() const {
    float best = 0;
    for (size_t i = 0; i < corners_.size(); ++i)
        for (size_t j = i + 1; j < corners_.size(); ++j) best = std::max(best, DistanceSq(corners_[i], corners_[j]));
    return std::sqrt(best);
}

// Tolerance moves each edge line outward, so corners stay sharp: a unit square with 0.1 accepts
// (1.1, 1.1), about 0.14 from its corner.
bool ConvexArea::Contains(Vec2 p, float tolerance) const {
    if (corners_.empty()) return false;
    for (size_t i = 0; i < corners_.size(); ++i)
        if (glm::dot(normals_[i], p) - offsets_[i] > tolerance) return false;
    return true;
}

Vec2 ConvexArea::ClosestPoint(Vec2 p) const {
    // The loop below measures only to the boundary, so an inside point has to be answered here.
    if (corners_.empty() || Contains(p)) return p;
    Vec2 best = corners_[0];
    float bestDist = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < corners_.size(); ++i) {
        Vec2 c = ClosestOnSegment(corners_[i], corners_[(i + 1) % corners_.size()], p);
        float d = DistanceSq(c, p);
        if (d < bestDist) {
            bestDist = d;
            best = c;
        }
    }
    return best;
}

// Narrows [t0, t1] edge by edge. For the unit square and (-1,0.5)→(3,0.5), the left edge raises t0
// to 0.25 and the right edge lowers t1 to 0.5. On false, t0 and t1 hold no usable range.
bool ConvexArea::ClipSegment(Vec2 a, Vec2 b, float tolerance, float& t0, float& t1) const {
    if (corners_.empty()) return false;
    t0 = 0;
    t1 = 1;
    Vec2 dir = b - a;
    for (size_t i = 0; i < corners_.size(); ++i) {
        // Inside this edge's half-plane while num + t * den <= 0.
        float num = glm::dot(normals_[i], a) - offsets_[i] - tolerance;
        float den = glm::dot(normals_[i], dir);
        // Parallel to this edge, or a and b coincide: there is no crossing to compute, so the
        // start's side decides for the whole segment.
        if (std::fabs(den) < 1e-12f) {
            if (num > 0) return false;
            continue;
        }
        float t = -num / den;
        // Heading outward, the crossing is an exit and caps t1; heading inward, it is an entry and
        // raises t0.
        if (den > 0) t1 = std::min(t1, t);
        else t0 = std::max(t0, t);
        if (t0 > t1) return false;
    }
    return true;
}

Vec2 ConvexArea::ClosestPointToSegment(Vec2 a, Vec2 b) const {
    if (corners_.empty()) return a;
    float t0 = 0, t1 = 0;
    if (ClipSegment(a, b, 0, t0, t1)) return a + (b - a) * ((t0 + t1) * 0.5f);
    // Apart, the nearest pair has an end of the segment or a corner of the polygon in it.
    Vec2 best = ClosestPoint(a);
    float bestDist = DistanceSq(best, a);
    Vec2 fromB = ClosestPoint(b);
    if (float d = DistanceSq(fromB, b); d < bestDist) {
        bestDist = d;
        best = fromB;
    }
    for (Vec2 c : corners_) {
        if (float d = DistanceSq(c, ClosestOnSegment(a, b, c)); d < bestDist) {
            bestDist = d;
            best = c;
        }
    }
    return best;
}

// Cuts a copy of this polygon with the edges of `other` in turn, each pushed out by the tolerance;
// the output of one cut is the input of the next.
ConvexArea ConvexArea::Intersect(const ConvexArea& other, float tolerance) const {
    ConvexArea result;
    if (corners_.empty() || other.corners_.empty()) return result;
    std::vector<Vec2> poly = corners_;
    std::vector<Vec2> next;
    for (size_t i = 0; i < other.corners_.size() && !poly.empty(); ++i) {
        Vec2 n = other.normals_[i];
        float limit = other.offsets_[i] + tolerance;
        next.clear();
        for (size_t j = 0; j < poly.size(); ++j) {
            Vec2 p = poly[j];
            Vec2 q = poly[(j + 1) % poly.size()];
            float dp = glm::dot(n, p) - limit;
            float dq = glm::dot(n, q) - limit;
            if (dp <= 0) next.push_back(p);
            // The ends lie on different sides, so dp - dq can't be 0. With dp = -1 and dq = 3 the
            // cut falls at 0.25 of the way to q.
            if ((dp <= 0) != (dq <= 0)) next.push_back(p + (q - p) * (dp / (dp - dq)));
        }
        poly.swap(next);
    }
    // Clipping a convex polygon keeps it convex and counter-clockwise; only repeated points need removing.
    for (size_t i = 0; i < poly.size();) {
        // Squared limit: corners closer than 1e-6 merge. `i` stays put after an erase so that the
        // corner moving into its place is tested too, and the size check keeps a lone point from
        // matching itself.
        if (poly.size() > 1 && DistanceSq(poly[i], poly[(i + 1) % poly.size()]) < 1e-12f) poly.erase(poly.begin() + long(i));
        else ++i;
    }
    if (poly.size() < 2) return result;  // a lone point is no shared ground
    // Two corners are accepted here, unlike in FromPoints, so a result can be a segment whose two
    // edges run in opposite directions.
    result.corners_ = std::move(poly);
    result.ComputeEdges();
    return result;
}

}  // namespace engine

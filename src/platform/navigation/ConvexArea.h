#pragma once
// A convex polygon on the ground plane and the few geometric questions navigation asks of it. Points are
// Vec2(x, z): the world's x and z axes seen from above.
#include <vector>

#include "platform/Math.h"

namespace engine {

class ConvexArea {
public:
    ConvexArea() = default;
    // The convex hull of `points` (any order, any winding; inner points are dropped). Fewer than three
    // distinct points, or no area to speak of, give an empty polygon.
    static ConvexArea FromPoints(const std::vector<Vec2>& points);

    bool empty() const { return corners_.empty(); }
    const std::vector<Vec2>& corners() const { return corners_; }  // counter-clockwise seen from above
    Vec2 Centroid() const;                                         // average of the corners
    float Diameter() const;                                        // longest distance between two corners

    // Inside or within `tolerance` metres of the boundary.
    bool Contains(Vec2 p, float tolerance = 0) const;
    // The point of the polygon (boundary included) nearest to p; p itself when inside.
    Vec2 ClosestPoint(Vec2 p) const;
    // The part of segment a→b inside the polygon grown by `tolerance`, as parameters t0 <= t1 in [0, 1].
    // False when the segment misses it.
    bool ClipSegment(Vec2 a, Vec2 b, float tolerance, float& t0, float& t1) const;
    // The point of the polygon nearest to segment a→b (the middle of the covered part when they cross).
    Vec2 ClosestPointToSegment(Vec2 a, Vec2 b) const;
    // This polygon cut down to `other` grown by `tolerance`: empty when they are farther apart, a segment
    // when they only touch along an edge with no tolerance.
    ConvexArea Intersect(const ConvexArea& other, float tolerance) const;

    bool operator==(const ConvexArea& other) const { return corners_ == other.corners_; }

private:
    void ComputeEdges();

    std::vector<Vec2> corners_;
    // Per edge i (corner i to i + 1): the outward unit normal and its distance from the origin, so that a
    // point p is outside that edge by dot(normal, p) - offset.
    std::vector<Vec2> normals_;
    std::vector<float> offsets_;
};

}  // namespace engine

#pragma once
// Signed distances to simple 2D shapes, the pieces the icons are drawn from. Negative inside, positive
// outside, in the units of the point (icon space: the art spans [-1, 1] on both axes, y up).
#include <initializer_list>

#include "platform/Math.h"

namespace engine::iconshapes {

float Circle(Vec2 p, Vec2 center, float radius);
float Box(Vec2 p, Vec2 center, Vec2 halfSize, float cornerRadius = 0);  // axis-aligned, rounded corners
float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);                 // a stroke with round caps
float Polyline(Vec2 p, std::initializer_list<Vec2> points, float halfWidth);
float Polygon(Vec2 p, std::initializer_list<Vec2> points);               // any simple polygon, either winding
float Ring(Vec2 p, Vec2 center, float radius, float halfWidth);
// A stroke along a circular arc with round caps, counter-clockwise from `fromDegrees` to `toDegrees`
// (0 = +x); the sweep may pass 360.
float Arc(Vec2 p, Vec2 center, float radius, float fromDegrees, float toDegrees, float halfWidth);
float Star(Vec2 p, Vec2 center, int points, float outerRadius, float innerRadius, float rotationDegrees = 90);

Vec2 Rotate(Vec2 p, float degrees);  // counter-clockwise about the origin

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Subtract(float a, float cut) { return a > -cut ? a : -cut; }
inline float Intersect(float a, float b) { return a > b ? a : b; }

}  // namespace engine::iconshapes

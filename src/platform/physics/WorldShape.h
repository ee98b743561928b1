#pragma once
// Engine-internal: a collider's shape placed in the world for one physics step, and the contact test
// between two such shapes. Game code uses colliders and Physics::Overlap instead.
#include <cstdint>

#include "platform/Math.h"
#include "platform/physics/Bounds.h"

namespace engine {

// Every collider becomes one of three kinds: an oriented box, a capsule (a segment swept by a radius; a
// sphere is a capsule whose two ends coincide) or a chain of capsules (a 2D edge collider).
struct WorldShape {
    enum class Kind : uint8_t { None, Box, Capsule, Chain };
    Kind kind = Kind::None;
    Vec3 center{0, 0, 0};                  // box: centre
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: unit axes
    Vec3 half{0, 0, 0};                    // box: half extents along the axes
    Vec3 a{0, 0, 0}, b{0, 0, 0};           // capsule: segment ends
    float radius = 0;                      // capsule and chain
    uint32_t first = 0, count = 0;         // chain: its points are points[first .. first + count)
};

// How two shapes touch. Separation is the distance between their surfaces (negative: the depth of the
// overlap); the normal is a unit vector from the second shape towards the first, the direction that pushes
// the first one out; point lies on or between the two surfaces. For two boxes that are apart, separation
// is a lower bound of the true distance (good enough to tell "apart" from "touching").
struct ContactResult {
    float separation = 0;
    Vec3 normal{0, 1, 0};
    Vec3 point{0, 0, 0};
};

// `points` is the shared buffer that chain shapes index into (may be null when no chain takes part).
ContactResult TestShapes(const WorldShape& first, const WorldShape& second, const Vec3* points);
Bounds ShapeBounds(const WorldShape& shape, const Vec3* points);

}  // namespace engine

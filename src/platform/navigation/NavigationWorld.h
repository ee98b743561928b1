#pragma once
// The walkable ground: convex areas on the ground plane, each flat at its own height and tagged with area
// bits. Agents plan over them and scene code samples them for the nearest walkable point. Areas that overlap
// or share an edge (within 2 cm) and lie within a step of each other in height are joined, so a route can
// pass from one to the next; anything else is a gap nobody walks across.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {

class WalkableArea;

inline constexpr uint32_t kAllAreas = 0xFFFFFFFFu;  // an area mask that matches every area
inline constexpr uint32_t kDefaultArea = 1u;        // the bit plain walkable ground carries

// One walkable area in world space.
struct NavArea {
    std::vector<Vec2> corners;   // Vec2(x, z) in metres; made convex (the hull) when registered
    float height = 0;            // world y of the walking surface
    uint32_t areaMask = kDefaultArea;  // bit flags; a query sees the area when they share a bit
};

// The answer to SamplePosition.
struct NavSample {
    bool found = false;
    Vec3 position{0, 0, 0};      // the nearest walkable point (on its area's surface)
    float distance = std::numeric_limits<float>::infinity();  // metres from the query point
    uint32_t areaMask = 0;       // the bits of the area the point lies on
    explicit operator bool() const { return found; }
};

enum class NavPathStatus {
    Complete,  // ends at the requested point
    Partial,   // the requested point is off the reachable ground: ends at the nearest reachable point
    Invalid,   // no walkable area near the start (nothing matches the mask)
};

struct NavPath {
    std::vector<Vec3> corners;   // start first, end last; straight walkable legs in between
    NavPathStatus status = NavPathStatus::Invalid;
    float Length() const;        // metres along the corners
};

class NavigationWorld {
public:
    using AreaId = uint32_t;  // 0 is never used

    // Areas built in code, in world space. Engine::Reset does not touch them: call Clear.
    static AreaId AddArea(NavArea area);  // 0 (and a warning) when the corners enclose no area
    static bool SetArea(AreaId id, NavArea area);
    static void RemoveArea(AreaId id);
    static void Clear();                  // every area, code-built and component ones alike

    // WalkableArea components register while enabled; their shape follows their transform.
    static AreaId Register(WalkableArea& source);
    static size_t AreaCount();            // usable areas right now

    // The walkable point nearest to `point` (straight-line distance, heights included) on an area sharing
    // a bit with `areaMask`, when it lies within `maxDistance` metres.
    static NavSample SamplePosition(const Vec3& point, float maxDistance, uint32_t areaMask = kAllAreas);
    // A route over the areas of `areaMask` from `from` (put on the nearest walkable point when off the
    // ground) to `to`, or to the reachable point nearest to it. False only with an Invalid status.
    static bool FindPath(const Vec3& from, const Vec3& to, uint32_t areaMask, NavPath& path);
    // Whether the straight ground line from a to b stays on walkable areas of the mask all the way.
    static bool IsWalkableLine(const Vec3& a, const Vec3& b, uint32_t areaMask = kAllAreas);

    // Bumped whenever an area appears, disappears or changes shape, so planners know their routes are stale.
    static uint64_t version();

    static constexpr float kLinkTolerance = 0.02f;   // metres: areas this close count as touching
    static constexpr float kMaxStepHeight = 0.5f;    // metres: highest step between two joined areas
    static constexpr float kMinPortalWidth = 0.1f;   // metres: narrower contacts (a shared corner) do not join
};

}  // namespace engine

// The walkable ground: convex shapes, nearest-point sampling, area components and route planning.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/Harness.h"
#include "platform/navigation/ConvexArea.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/WalkableArea.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// As a reach, it rules out distance as the cause when a sample is refused.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Corners run round the perimeter as (x, z) pairs. The mask holds the bits that a query's own mask
// must share for the area to count.
NavArea Rect(float x0, float z0, float x1, float z1, float height = 0, uint32_t mask = kDefaultArea) {
    NavArea area;
    area.corners = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
    area.height = height;
    area.areaMask = mask;
    return area;
}

// Compares axis by axis, so a failure names the coordinate that is off.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class NavigationWorldTest : public ::testing::Test {
protected:
    // The ground is shared through static calls, so leftovers from another test would change the
    // counts and nearest points here.
    void SetUp() override { NavigationWorld::Clear(); }
    void TearDown() override { NavigationWorld::Clear(); }
    TestWorld world;
};

}  // namespace

TEST(ConvexAreaTest, HullOfAnyOrderAndWindingDropsInnerPointsAndRejectsFlatInput) {
    // Six points go in, out of order. (1, 1) lies inside the square and (1, 0) on its lower edge,
    // so neither is a corner of the hull.
    ConvexArea square = ConvexArea::FromPoints({{0, 0}, {0, 2}, {1, 1}, {2, 2}, {2, 0}, {1, 0}});
    ASSERT_EQ(square.corners().size(), 4u);  // the centre and the edge midpoint are gone
    EXPECT_TRUE(square.Contains({1, 1}));
    // The optional second argument widens the shape: x = 2.01 is 0.01 past the edge, inside a
    // margin of 0.02 but outside without one.
    EXPECT_TRUE(square.Contains({2.01f, 1}, 0.02f));
    EXPECT_FALSE(square.Contains({2.01f, 1}));
    EXPECT_EQ(square.ClosestPoint({3, 1}), Vec2(2, 1));
    // Beyond two edges at once, the nearest point is the corner they share.
    EXPECT_EQ(square.ClosestPoint({-1, -1}), Vec2(0, 0));

    EXPECT_TRUE(ConvexArea::FromPoints({{0, 0}, {1, 1}, {2, 2}}).empty());  // a line encloses nothing
    EXPECT_TRUE(ConvexArea::FromPoints({{0, 0}, {1, 0}}).empty());
    float nan = std::nanf("");
    EXPECT_TRUE(ConvexArea::FromPoints({{0, 0}, {nan, 1}, {1, 1}}).empty());
}

TEST(ConvexAreaTest, SegmentClippingAndIntersection) {
    ConvexArea square = ConvexArea::FromPoints({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    float t0 = 0, t1 = 0;
    // t0 and t1 are fractions of the segment. It runs 4 units from x = -1, enters the square at x
    // = 0 (1/4) and leaves at x = 2 (3/4).
    ASSERT_TRUE(square.ClipSegment({-1, 1}, {3, 1}, 0, t0, t1));
    EXPECT_NEAR(t0, 0.25f, 1e-5f);
    EXPECT_NEAR(t1, 0.75f, 1e-5f);
    EXPECT_FALSE(square.ClipSegment({-1, 3}, {3, 3}, 0, t0, t1));
    // The segment runs parallel to the edge x = 2, so all points of that edge are equally near.
    // The tie must go to a corner.
    EXPECT_EQ(square.ClosestPointToSegment({3, -1}, {3, 5}), Vec2(2, 0));  // a corner, not an edge middle

    // Squares sharing an edge meet in a thin strip as long as that edge.
    ConvexArea right = ConvexArea::FromPoints({{2, 0}, {4, 0}, {4, 2}, {2, 2}});
    // The margin of 0.02 gives the shared edge some width. The strip is 2 long and 0.02 wide, so
    // its diameter is the square root of 4 + 0.0004.
    ConvexArea strip = square.Intersect(right, 0.02f);
    ASSERT_FALSE(strip.empty());
    EXPECT_NEAR(strip.Diameter(), std::sqrt(4.0f + 0.0004f), 1e-3f);
    // This square begins a whole unit away, far more than the margin can bridge.
    ConvexArea far = ConvexArea::FromPoints({{3, 0}, {4, 0}, {4, 2}, {3, 2}});
    EXPECT_TRUE(square.Intersect(far, 0.02f).empty());
}

TEST_F(NavigationWorldTest, SamplePositionFindsTheNearestPointWithinReachOnMatchingAreas) {
    NavigationWorld::AddArea(Rect(0, 0, 10, 10, 0, 1));
    NavigationWorld::AddArea(Rect(20, 0, 30, 10, 2, 2));
    struct Case {
        const char* what;
        Vec3 point;
        float maxDistance;
        uint32_t mask;
        bool found;
        Vec3 position;
    };
    // From (15.5, 2, 5) the raised area is 4.5 away and the low one about 5.9 (5.5 across, 2
    // down). The raised one wins unless the mask leaves it out. The two misses by reach fall just
    // short: 3 against 2.9 and 4 against 3.9.
    const Case cases[] = {
        {"inside keeps the point, on the surface", {5, 0.5f, 5}, 1, 1, true, {5, 0, 5}},
        {"outside comes to the nearest edge", {-3, 0, 5}, 10, 1, true, {0, 0, 5}},
        {"outside a corner comes to the corner", {-3, 0, -4}, 10, 1, true, {0, 0, 0}},
        {"too far", {-3, 0, 5}, 2.9f, 1, false, {}},
        {"height counts in the distance", {5, 4, 5}, 3.9f, 1, false, {}},
        {"mask mismatch skips the nearer area", {15.5f, 2, 5}, 100, 1, true, {10, 0, 5}},
        {"second bit reaches the raised area", {15.5f, 2, 5}, 100, 2, true, {20, 2, 5}},
        {"no area with the bit", {5, 0, 5}, 100, 4, false, {}},
        {"every area", {15.5f, 2, 5}, 100, kAllAreas, true, {20, 2, 5}},
        {"negative reach", {5, 0, 5}, -1, 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavSample sample = NavigationWorld::SamplePosition(c.point, c.maxDistance, c.mask);
        EXPECT_EQ(sample.found, c.found);
        if (c.found && sample.found) {
            ExpectNear(sample.position, c.position);
            // The distance is measured in 3D from the point asked about, so the first case reads
            // 0.5 although the point lies right above the area.
            EXPECT_NEAR(sample.distance, glm::length(c.point - c.position), 1e-3f);
        }
    }
    EXPECT_FALSE(NavigationWorld::SamplePosition({std::nanf(""), 0, 0}, kInf, kAllAreas));
}

TEST_F(NavigationWorldTest, AreasWithoutGroundAreRefusedWithAWarning) {
    NavArea flat;
    flat.corners = {{0, 0}, {1, 0}, {2, 0}};
    // An id of 0 means refused. These corners lie on one line and give no hull, and nothing may be
    // stored for them.
    EXPECT_EQ(NavigationWorld::AddArea(flat), 0u);
    EXPECT_TRUE(world.log.ContainsSubstring("encloses no ground"));
    EXPECT_EQ(NavigationWorld::AreaCount(), 0u);
}

TEST_F(NavigationWorldTest, WalkableAreaCountsWhileEnabledAndFollowsItsTransform) {
    SceneObject& floor = world.Create("floor");
    auto& area = floor.AddComponent<WalkableArea>();
    area.size = {4, 2};
    floor.transform().SetPosition({100, 1, 0});  // placed after the component, as scene code does
    // The half extents are 2 along x and 1 along z, so (101.9, 0.9) is just inside and z = 1.5 is
    // outside. No frame runs between the move and the query, so the area must follow its transform
    // at once.
    EXPECT_TRUE(NavigationWorld::SamplePosition({101.9f, 1, 0.9f}, 0.01f));
    EXPECT_FALSE(NavigationWorld::SamplePosition({100, 1, 1.5f}, 0.01f));

    // A quarter turn swaps the rectangle's extents on the ground.
    floor.transform().SetRotation(Euler(0, 90, 0));
    EXPECT_TRUE(NavigationWorld::SamplePosition({100, 1, 1.5f}, 0.01f));

    area.SetEnabled(false);
    EXPECT_FALSE(NavigationWorld::SamplePosition({100, 1, 0}, 1));
    area.SetEnabled(true);
    EXPECT_TRUE(NavigationWorld::SamplePosition({100, 1, 0}, 0.01f));
    // Switching off the whole object must remove the area just as disabling the component does,
    // and switching it on must bring back exactly one.
    floor.SetActive(false);
    EXPECT_EQ(NavigationWorld::AreaCount(), 0u);
    floor.SetActive(true);
    EXPECT_EQ(NavigationWorld::AreaCount(), 1u);

    Destroy(floor);
    // Gives the destruction a frame to finish before the count is read.
    world.Step();
    EXPECT_EQ(NavigationWorld::AreaCount(), 0u);
}

TEST_F(NavigationWorldTest, PolygonAreaAndEngineResetForgetsComponentAreas) {
    SceneObject& floor = world.Create("triangle");
    auto& area = floor.AddComponent<WalkableArea>();
    // Corners given here shape the area in place of `size`. The slanted side is x + z = 4, so (1,
    // 1) is inside, while (3, 3) is about 1.41 away, beyond the reach of 0.5.
    area.corners = {{0, 0}, {4, 0}, {0, 4}};
    EXPECT_TRUE(NavigationWorld::SamplePosition({1, 0, 1}, 0.01f));
    EXPECT_FALSE(NavigationWorld::SamplePosition({3, 0, 3}, 0.5f));

    // Reset tears objects down without their disable steps; the area must not outlive its component.
    Engine::Reset();
    EXPECT_EQ(NavigationWorld::AreaCount(), 0u);
    EXPECT_FALSE(NavigationWorld::SamplePosition({1, 0, 1}, 1));
}

TEST_F(NavigationWorldTest, RoutesAroundACornerThroughSharedEdges) {
    // An L: a corridor along +x, then one along +z; the straight line from end to end cuts the corner.
    NavigationWorld::AddArea(Rect(0, 0, 10, 2));
    NavigationWorld::AddArea(Rect(8, 2, 10, 12));
    Vec3 from(1, 0, 1), to(9, 0, 11);
    // The line reaches z = 2 at x = 1.8, long before the second corridor begins at x = 8.
    EXPECT_FALSE(NavigationWorld::IsWalkableLine(from, to));

    NavPath path;
    ASSERT_TRUE(NavigationWorld::FindPath(from, to, kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // Start, at least one bend, and end.
    ASSERT_GE(path.corners.size(), 3u);
    ExpectNear(path.corners.front(), from);
    ExpectNear(path.corners.back(), to);
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_TRUE(NavigationWorld::IsWalkableLine(path.corners[i - 1], path.corners[i])) << "leg " << i;
    // Pulled tight around the inner corner (8, 2), not wandering through the middle of the strip.
    EXPECT_LT(path.Length(), glm::length(Vec3(8, 0, 2) - from) + glm::length(to - Vec3(8, 0, 2)) + 0.3f);
}

TEST_F(NavigationWorldTest, UnreachableOrOffGroundEndsAreClampedToTheNearestReachablePoint) {
    NavigationWorld::AddArea(Rect(0, 0, 10, 10));
    NavigationWorld::AddArea(Rect(20, 0, 30, 10));            // an island past a gap
    NavigationWorld::AddArea(Rect(10, 0, 12, 10, 2));          // joined in plan, but a step too high

    NavPath path;
    ASSERT_TRUE(NavigationWorld::FindPath({5, 0, 5}, {25, 0, 5}, kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    // If the raised area were joined to the first, the nearest reachable point would be on its far
    // edge at x = 12. Ending at x = 10 shows that the height step of 2 keeps them apart.
    ExpectNear(path.corners.back(), {10, 0, 5});

    ASSERT_TRUE(NavigationWorld::FindPath({5, 0, 5}, {5, 0, -7}, kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    ExpectNear(path.corners.back(), {5, 0, 0});

    // A start off the ground begins at the nearest walkable point.
    ASSERT_TRUE(NavigationWorld::FindPath({-4, 3, 5}, {5, 0, 5}, kAllAreas, path));
    ExpectNear(path.corners.front(), {0, 0, 5});
    // Moving the start onto the ground does not make a path partial, unlike the clamped goals
    // above.
    EXPECT_EQ(path.status, NavPathStatus::Complete);

    // `path` still holds the last route, so a failed search must also empty it and not just return
    // false.
    EXPECT_FALSE(NavigationWorld::FindPath({5, 0, 5}, {6, 0, 6}, 8, path));
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavigationWorldTest, MaskLimitsTheRouteAndCornerContactsDoNotJoin) {
    NavigationWorld::AddArea(Rect(0, 0, 10, 10, 0, 1));
    NavigationWorld::AddArea(Rect(10, 0, 20, 10, 0, 2));
    NavigationWorld::AddArea(Rect(10, 10, 20, 20, 0, 1));  // touches the first one only at (10, 10)

    NavPath path;
    // The goal's area carries bit 1 but can be reached only through the bit-2 area. The route
    // therefore ends at (10, 10), the point of the first area nearest to the goal.
    ASSERT_TRUE(NavigationWorld::FindPath({5, 0, 5}, {15, 0, 15}, 1, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);          // bit 1 cannot cross the bit-2 area
    ExpectNear(path.corners.back(), {10, 0, 10}, 0.05f);
    // With all bits allowed, the route crosses x = 10 into the second area and z = 10 into the
    // third, both along full shared edges.
    ASSERT_TRUE(NavigationWorld::FindPath({5, 0, 5}, {15, 0, 15}, kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
}

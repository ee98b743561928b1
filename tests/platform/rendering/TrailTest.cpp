// Trails: points recorded as the object moves, fading with age, and a new ribbon after a pause in emission.
#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "platform/rendering/RenderGather.h"
#include "platform/rendering/Trail.h"

namespace {

using namespace engine;
using testing_support::TestWorld;

// Drives a Trail component through real world steps and checks its own counts as well as what
// reaches a render frame. The fixture puts the trail on an object called bike. Ride moves that
// object and steps the world after each move, so the trail sees one position per frame. Tests then
// read positionCount and ribbonCount, or have RenderGather::Gather fill the fixture's frame and
// inspect its trails.
class TrailTest : public ::testing::Test {
protected:
    TrailTest() {
        SceneObject& bike = world.Create("bike");
        trail = &bike.AddComponent<Trail>();
        trail->time = 1;
        trail->minVertexDistance = 1;
        trail->startWidth = 0.4f;
        trail->endWidth = 0;
        world.Step();
    }
    void Ride(int frames, float step = 0.5f) {
        for (int i = 0; i < frames; ++i) {
            Vec3 p = trail->transform().position();
            trail->transform().SetPosition(p + Vec3(0, 0, step));
            world.Step();
        }
    }
    TestWorld world;
    Trail* trail = nullptr;
    RenderFrame frame;
};

TEST_F(TrailTest, PointsAreLaidEveryMinimumDistanceAndFadeFromHeadToTail) {
    Ride(10);  // 5 units in half-unit frames: a point per unit
    // The starting point plus five more at one-unit spacing make six; the tolerance leaves the
    // exact count at the two ends open.
    EXPECT_NEAR(trail->positionCount(), 6, 1);
    RenderGather::Gather(frame);
    ASSERT_EQ(frame.trails.size(), 1u);
    const auto& points = frame.trails[0].points;
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points.back().position, trail->transform().position());  // the head is at the bike
    EXPECT_FLOAT_EQ(points.back().width, 0.4f);
    EXPECT_FLOAT_EQ(points.back().color.a, 1);
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_GE(points[i].width, points[i - 1].width);  // oldest first, narrowest
        EXPECT_GT(points[i].position.z, points[i - 1].position.z);
    }
    EXPECT_LT(points.front().color.a, 1);

    trail->transform().SetPosition({0, 0, 100});
    trail->Clear();  // a jump: no streak across the gap
    world.Step();
    RenderGather::Gather(frame);
    // One step after Clear may leave nothing to draw, so an empty list passes too.
    EXPECT_TRUE(frame.trails.empty() || frame.trails[0].points.front().position.z >= 100);
}

TEST_F(TrailTest, OldPointsExpireAfterTheTrailTime) {
    Ride(4);
    // No new points replace the aging ones from here. With time at 1, the newest is still young
    // enough after 0.5 s and too old after 1.1 s.
    trail->emitting = false;
    world.StepSeconds(0.5f);
    EXPECT_GT(trail->positionCount(), 0);
    world.StepSeconds(0.6f);
    EXPECT_EQ(trail->positionCount(), 0);
    RenderGather::Gather(frame);
    EXPECT_TRUE(frame.trails.empty());
}

TEST_F(TrailTest, EmittingAgainStartsANewRibbonInsteadOfBridgingTheGap) {
    Ride(4);
    trail->emitting = false;  // steering straight: no skid marks
    Ride(4);
    trail->emitting = true;
    Ride(4);
    EXPECT_EQ(trail->ribbonCount(), 2);
    RenderGather::Gather(frame);
    ASSERT_EQ(frame.trails.size(), 2u);
    // The middle ride covers 4 * 0.5 = 2 units without emission, so the older ribbon's last point
    // and the newer one's first lie at least that far apart.
    float gapStart = frame.trails[0].points.back().position.z;
    float gapEnd = frame.trails[1].points.front().position.z;
    EXPECT_GE(gapEnd - gapStart, 2.0f);
}

}  // namespace

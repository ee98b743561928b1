// Poisson-disc scattering: spacing, bounds, how full the rectangle gets, the degenerate settings, and the
// generator that lays the points on the ground around its object.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Harness.h"
#include "scenery/PoissonDiscSampling.h"
#include "scenery/PoissonGenerator.h"

namespace {

using engine::Vec2;
using engine::Vec3;

float Distance2D(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(PoissonDiscSamplingTest, PointsKeepTheirDistanceStayInsideAndFillTheRectangle) {
    struct Case {
        float radius;
        Vec2 size;
    };
    for (const Case& c : {Case{1, {20, 20}}, Case{0.5f, {6, 30}}, Case{2.5f, {40, 9}}}) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " size " << c.size.x << "x" << c.size.y);
        testing_support::TestWorld world(7);
        const std::vector<Vec3> points = PoissonDiscSampling::GeneratePoints(c.radius, c.size);
        ASSERT_FALSE(points.empty());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_GE(points[i].x, 0);
            EXPECT_LT(points[i].x, c.size.x);
            EXPECT_GE(points[i].y, 0);
            EXPECT_LT(points[i].y, c.size.y);
            EXPECT_EQ(points[i].z, 0);
            for (size_t j = i + 1; j < points.size(); ++j) ASSERT_GE(Distance2D(points[i], points[j]), c.radius) << i << ", " << j;
        }
        // Even, not sparse: no spot of the rectangle is far from a point (a sampler that rejected too
        // much, or retired points too early, leaves holes).
        for (float x = 0.25f; x < c.size.x; x += 0.5f)
            for (float y = 0.25f; y < c.size.y; y += 0.5f) {
                float nearest = 1e9f;
                for (const Vec3& p : points) nearest = std::fmin(nearest, Distance2D(p, {x, y, 0}));
                ASSERT_LT(nearest, 3 * c.radius) << "a hole at " << x << ", " << y;
            }
    }
}

TEST(PoissonDiscSamplingTest, DegenerateSettingsGiveNoPoints) {
    testing_support::TestWorld world;
    // Smaller than the radius both ways: every candidate lies outside, and the centre is never a point.
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(1, {0.8f, 0.9f}).empty());
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(1, {10, 10}, 0).empty());   // no candidates tried
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(1, {10, 10}, -3).empty());
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(0, {10, 10}).empty());      // would never end
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(1, {0, 0}).empty());
}

TEST(PoissonGeneratorTest, LaysThePointsOnTheGroundAroundItsObject) {
    testing_support::TestWorld world;
    engine::SceneObject& o = world.Create("scatter");
    o.transform().SetPosition({100, 2, 50});
    o.SetActive(false);
    auto& generator = o.AddComponent<PoissonGenerator>();
    generator.radius = 1.5f;
    generator.regionSize = {12, 30};
    o.SetActive(true);
    world.Step();  // the start step generates

    EXPECT_EQ(generator.centerPoint, Vec3(94, 2, 35));
    const std::vector<Vec3>& points = generator.GetPoints();
    ASSERT_GT(points.size(), 10u);
    EXPECT_EQ(generator.pointsCount, float(points.size()));
    EXPECT_EQ(generator.GetPointsLength(), int(points.size()));
    for (const Vec3& p : points) {
        EXPECT_EQ(p.y, 2);
        EXPECT_TRUE(p.x >= 94 && p.x < 106 && p.z >= 35 && p.z < 65) << p.x << ", " << p.z;
    }
    const int n = generator.GetPointsLength();
    EXPECT_TRUE(generator.CheckPointsCountAbove(n));
    EXPECT_FALSE(generator.CheckPointsCountAbove(n - 1));

    // A new generation replaces the last.
    generator.regionSize = {0.5f, 0.5f};
    generator.Generate();
    EXPECT_TRUE(generator.GetPoints().empty());
    EXPECT_EQ(generator.pointsCount, 0);
}

}  // namespace

// Math conventions: Euler order and read-back, look rotation, blends, interpolation, springs.
#include <gtest/gtest.h>

#include "platform/Math.h"

using namespace engine;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}
}  // namespace

TEST(MathTest, EulerAppliesZThenXThenY) {
    // A yaw of 90° turns forward into right.
    ExpectNear(Euler(0, 90, 0) * Vectors::kForward, Vectors::kRight);
    // Pitch 90° turns forward to down (x axis rotation, left-handed screen convention).
    ExpectNear(Euler(90, 0, 0) * Vectors::kForward, Vec3(0, -1, 0));
    // z applied first: roll then yaw. Euler(0,90,90) on up: roll takes up to -x, yaw takes -x to +z.
    ExpectNear(Euler(0, 90, 90) * Vectors::kUp, Vec3(0, 0, 1));
    Quat composed = AngleAxis(30, Vectors::kUp) * AngleAxis(20, Vectors::kRight) * AngleAxis(10, Vectors::kForward);
    EXPECT_NEAR(Angle(Euler(20, 30, 10), composed), 0, 1e-2);
}

TEST(MathTest, EulerRoundTripsReadBackInZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0},   {10, 20, 30},  {350, 10, 0}, {-40, 0, 0},  {0, -90, 0},
                          {45, 180, 90}, {80, 300, 200}, {0, 359.5f, 0}, {30, 0, -30}};
    for (const Vec3& e : cases) {
        Vec3 back = EulerAngles(Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0);
            EXPECT_LT(back[i], 360);
        }
        EXPECT_NEAR(Angle(Euler(back), Euler(e)), 0, 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(EulerAngles(Euler(-40, 0, 0)), Vec3(320, 0, 0));
    ExpectNear(EulerAngles(Euler(0, -90, 0)), Vec3(0, 270, 0));
    ExpectNear(EulerAngles(Euler(90, 0, 0)), Vec3(90, 0, 0), 0.05f);  // gimbal lock keeps x
}

TEST(MathTest, LookRotationFacesTheDirection) {
    ExpectNear(LookRotation(Vec3(1, 0, 0)) * Vectors::kForward, Vec3(1, 0, 0));
    ExpectNear(LookRotation(Vec3(0, 0, -5)) * Vectors::kForward, Vec3(0, 0, -1));
    ExpectNear(LookRotation(Vec3(0, 0, -5)) * Vectors::kUp, Vec3(0, 1, 0));
    ExpectNear(LookRotation(Vec3(0, 1, 0)) * Vectors::kForward, Vec3(0, 1, 0));  // along up: still valid
    EXPECT_EQ(LookRotation(Vec3(0)), kIdentityQuat);
}

TEST(MathTest, QuaternionBlendsTakeTheShortWayAndStayNormalised) {
    Quat a = Euler(0, 10, 0), b = Euler(0, 350, 0);
    Quat half = QuatBlend(a, b, 0.5f);
    EXPECT_NEAR(glm::length(half), 1, 1e-5);
    EXPECT_NEAR(Angle(half, Euler(0, 0, 0)), 0, 0.05f);
    EXPECT_NEAR(Angle(Slerp(a, b, 0.5f), Euler(0, 0, 0)), 0, 0.05f);
    EXPECT_NEAR(Angle(QuatBlend(a, b, 2), b), 0, 0.05f);  // t clamped
    EXPECT_NEAR(Angle(RotateTowards(a, b, 5), Euler(0, 5, 0)), 0, 0.05f);
}

TEST(MathTest, Interpolation) {
    EXPECT_FLOAT_EQ(Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 9), 1);
    EXPECT_FLOAT_EQ(InverseLerp(3, 3, 3), 0);
    EXPECT_FLOAT_EQ(Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(Remap(20, 0, 10, 100, 200), 300);  // unclamped
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(MoveTowards(0, -10, 3), -3);
    ExpectNear(MoveTowards(Vec3(0), Vec3(0, 0, 10), 4), Vec3(0, 0, 4));
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
}

TEST(MathTest, SmoothDampIsCriticallyDampedAndKeepsItsVelocity) {
    float x = 0, v = 0;
    float previous = 0;
    bool monotonic = true;
    for (int i = 0; i < 120; ++i) {
        x = SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
        if (x < previous || x > 10) monotonic = false;
        previous = x;
    }
    EXPECT_TRUE(monotonic);  // no overshoot, no oscillation
    EXPECT_NEAR(x, 10, 0.05f);
    // About the smooth time to get most of the way: after 0.3 s more than half way, not all of it.
    float y = 0, w = 0;
    for (int i = 0; i < 18; ++i) y = SmoothDamp(y, 10, w, 0.3f, 1.0f / 60);
    EXPECT_GT(y, 5);
    EXPECT_LT(y, 9.9f);
    EXPECT_GT(w, 0);  // still moving: the velocity is the caller's state
    // No speed limit: a far target is approached just as proportionally.
    float z = 0, u = 0;
    for (int i = 0; i < 18; ++i) z = SmoothDamp(z, 10000, u, 0.3f, 1.0f / 60);
    EXPECT_NEAR(z / 10000, y / 10, 1e-3);
}

// The canvas's backing store: layout size times the device pixel ratio, capped.
#include "platform/backend/web/CanvasSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

TEST(CanvasSizeTest, LayoutSizeTimesThePixelRatio) {
    struct Case {
        double width, height, ratio;
        int expectWidth, expectHeight;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {390, 844, 3, 1170, 2532},    // a phone
        {390, 844, 2.75, 1073, 2321}, // 1072.5 rounds to the nearest device pixel
        {405, 720, 1, 405, 720},      // a desktop window's portrait column
        {405.4, 720, 1, 405, 720},    // fractional layout sizes round
        {390, 844, 0, 390, 844},      // a ratio the page cannot report counts as 1
        {390, 844, -2, 390, 844},
        {390, 844, nan, 390, 844},
        {0, 0, 3, 1, 1},              // a canvas not laid out yet is still a valid size
        {nan, 844, 1, 1, 844},
    };
    for (const Case& c : cases) {
        BackingSize s = ComputeBackingSize(c.width, c.height, c.ratio);
        EXPECT_EQ(s.width, c.expectWidth) << c.width << "x" << c.height << " @" << c.ratio;
        EXPECT_EQ(s.height, c.expectHeight) << c.width << "x" << c.height << " @" << c.ratio;
    }
}

TEST(CanvasSizeTest, TheCapKeepsTheShapeAndHolds) {
    // A 4K monitor's full-height portrait column at a ratio of 2: 2160 x 3840 would be 8.3 million pixels.
    BackingSize s = ComputeBackingSize(1080, 1920, 2);
    EXPECT_LE(long(s.width) * s.height, kMaxBackingPixels);
    EXPECT_GT(long(s.width) * s.height, kMaxBackingPixels * 99 / 100);
    EXPECT_NEAR(double(s.width) / s.height, 1080.0 / 1920.0, 0.002);
    // Under the cap nothing changes.
    BackingSize phone = ComputeBackingSize(430, 932, 3);  // 1290 x 2796, the largest phones
    EXPECT_EQ(phone.width, 1290);
    EXPECT_EQ(phone.height, 2796);
}

// A phone held upright with a notch at the top and a home bar at the bottom, the canvas filling the page at
// a ratio of 3: the insets become canvas pixels. A canvas set in from the page's edge is covered only by
// what reaches past its margin; nonsense from the page counts as nothing.
TEST(CanvasSizeTest, TheSafeAreaIsMeasuredOnTheCanvas) {
    CanvasPlacement full{{0, 0}, {390, 844}, 1170, 2532};
    ScreenInsets insets = SafeAreaOnCanvas(full, 0, 0, 47, 34, 390, 844);
    EXPECT_FLOAT_EQ(insets.top, 141);
    EXPECT_FLOAT_EQ(insets.bottom, 102);
    EXPECT_FLOAT_EQ(insets.left, 0);
    EXPECT_FLOAT_EQ(insets.right, 0);

    CanvasPlacement inset{{0, 30}, {390, 780}, 390, 780};  // 30 px of page above, 34 below
    insets = SafeAreaOnCanvas(inset, 0, 0, 47, 40, 390, 844);
    EXPECT_FLOAT_EQ(insets.top, 17);
    EXPECT_FLOAT_EQ(insets.bottom, 6);

    insets = SafeAreaOnCanvas(full, -5, std::nan(""), 0, 0, 390, 844);
    EXPECT_FLOAT_EQ(insets.left, 0);
    EXPECT_FLOAT_EQ(insets.right, 0);
}

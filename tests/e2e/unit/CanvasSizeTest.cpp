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

// The drawing scale, fed frame intervals as the page's loop would.
namespace {
constexpr double kOnTime = 1.0 / 60;
constexpr double kLate = 2.0 / 60;  // one display frame missed

// Runs `frames` frames, every `missEvery`-th of them late (0: none); returns how many times the scale changed.
int Ride(DrawingScale& scale, int frames, int missEvery) {
    int changes = 0;
    for (int i = 1; i <= frames; ++i) changes += scale.OnFrame(missEvery && i % missEvery == 0 ? kLate : kOnTime);
    return changes;
}

// Frames of steady play until the scale next steps up (or -1 within a minute).
int FramesUntilStepUp(DrawingScale& scale) {
    const double before = scale.scale();
    for (int i = 1; i <= 3600; ++i)
        if (scale.OnFrame(kOnTime)) return scale.scale() > before ? i : -1;
    return -1;
}
}  // namespace

TEST(DrawingScaleTest, ADeviceThatKeepsUpOrHitchesOnceKeepsItsResolution) {
    DrawingScale scale;
    scale.SetDevicePixelRatio(3);
    EXPECT_EQ(Ride(scale, 600, 0), 0);
    EXPECT_EQ(Ride(scale, 600, 40), 0);  // one late frame now and then
    // A burst of late frames (a level's props appearing at once) is not enough, wherever it falls.
    for (int offset = 0; offset < DrawingScale::kWindowFrames; ++offset) {
        int changes = Ride(scale, offset, 0);
        for (int i = 0; i < 2 * DrawingScale::kMissesToStepDown - 1; ++i) changes += scale.OnFrame(kLate);
        EXPECT_EQ(changes + Ride(scale, 120, 0), 0) << offset;
    }
    // Gaps of a load or a hidden page are not missed frames.
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(scale.OnFrame(i % 2 ? 1.5 : kOnTime));
    EXPECT_DOUBLE_EQ(scale.scale(), 1);
}

TEST(DrawingScaleTest, SustainedMissesStepDownToTheFloorAndNoFurther) {
    struct Case {
        double ratio, floor;
    };
    const Case cases[] = {{3, 8.0 / 12}, {2, 8.0 / 12}, {1.25, 10.0 / 12}, {1, 1}, {0.5, 1}};
    for (const Case& c : cases) {
        DrawingScale scale;
        scale.SetDevicePixelRatio(c.ratio);
        Ride(scale, 6000, 3);
        EXPECT_DOUBLE_EQ(scale.scale(), c.floor) << "ratio " << c.ratio;
        EXPECT_DOUBLE_EQ(scale.floor(), c.floor) << "ratio " << c.ratio;
    }
    // A step after two bad windows in a row, none while settling at the new size; two steps at once when
    // half the frames miss.
    using D = DrawingScale;
    const int firstStep = D::kSettleFrames + D::kBadWindowsToStepDown * D::kWindowFrames;
    DrawingScale scale;
    scale.SetDevicePixelRatio(3);
    EXPECT_EQ(Ride(scale, firstStep - 1, 3), 0);
    EXPECT_EQ(Ride(scale, 1, 3), 1);
    EXPECT_DOUBLE_EQ(scale.scale(), 11.0 / 12);
    EXPECT_EQ(Ride(scale, D::kSettleFrames, 3), 0);
    EXPECT_EQ(Ride(scale, D::kBadWindowsToStepDown * D::kWindowFrames, 2), 1);
    EXPECT_DOUBLE_EQ(scale.scale(), 9.0 / 12);
}

TEST(DrawingScaleTest, SteadyFramesStepBackUpAndAFailedStepWaitsLonger) {
    DrawingScale scale;
    scale.SetDevicePixelRatio(3);
    Ride(scale, 600, 3);
    const double low = scale.scale();
    ASSERT_LT(low, 1);
    scale.Settle();  // both waits below start from a fresh size
    const int firstWait = FramesUntilStepUp(scale);
    EXPECT_GT(firstWait, 0);
    EXPECT_GT(scale.scale(), low);
    // That size misses again at once: back down, and the next step up waits twice as long.
    while (!scale.OnFrame(kLate)) {
    }
    EXPECT_DOUBLE_EQ(scale.scale(), low);
    const int secondWait = FramesUntilStepUp(scale);
    EXPECT_EQ(secondWait - DrawingScale::kSettleFrames, 2 * (firstWait - DrawingScale::kSettleFrames));
    // A lower ratio lowers the floor, and the scale with it.
    scale.SetDevicePixelRatio(1);
    EXPECT_DOUBLE_EQ(scale.scale(), 1);
}

// Runs the desktop game for a fixed number of frames under the virtual display and reads its screenshot:
// the showcase (the sky at the top, the title, the panel and its green button, the road below) and an
// autoplayed level in the base. Also the flags' errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

struct Png {
    int w = 0, h = 0;
    unsigned char* data = nullptr;
    ~Png() { stbi_image_free(data); }
    // Pixel at (x, y) with y from the top, as the picture reads.
    void At(int x, int y, int& r, int& g, int& b) const {
        const unsigned char* p = data + (size_t(y) * size_t(w) + size_t(x)) * 3;
        r = p[0];
        g = p[1];
        b = p[2];
    }
};

int RunGame(const std::string& args) {
    std::string cmd = std::string(VANTORRO_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

}  // namespace

TEST(DesktopProgram, ShowcaseScreenshotShowsSkyTitlePanelAndRoad) {
    if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    std::string file = std::string(SCREENSHOT_DIR) + "/showcase.png";
    std::remove(file.c_str());
    std::string data = std::string(SCREENSHOT_DIR) + "/data";
    ASSERT_EQ(RunGame("--scene 1 --mute --seed 1 --frames 90 --windowed 540x960 --data-dir " + data + " --screenshot " + file), 0);
    Png png;
    png.data = stbi_load(file.c_str(), &png.w, &png.h, nullptr, 3);
    ASSERT_NE(png.data, nullptr) << "no screenshot at " << file;
    ASSERT_EQ(png.w, 540);
    ASSERT_EQ(png.h, 960);

    int r, g, b;
    png.At(10, 10, r, g, b);  // sky: blue above everything
    EXPECT_GT(b, 180);
    EXPECT_GT(b, r + 40);
    png.At(270, 290, r, g, b);  // the middle of the green button
    EXPECT_GT(g, 150);
    EXPECT_GT(g, r + 40);
    EXPECT_GT(g, b + 40);
    png.At(440, 200, r, g, b);  // the dark panel beside the counter
    EXPECT_LT(r + g + b, 3 * 110);
    png.At(270, 700, r, g, b);  // the road (grey) or its lane mark (white) below the panel
    EXPECT_LT(std::abs(r - b), 40);
    // Somewhere along the title's row there is the orange of its letters.
    bool orange = false;
    for (int x = 80; x < 460 && !orange; ++x) {
        png.At(x, 75, r, g, b);
        orange = r > 200 && g > 120 && g < 220 && b < 100;
    }
    EXPECT_TRUE(orange);
}

// Seven seconds into an autoplayed level the leader walks the base: the caption, the countdown's red ring
// and the base's grey floor.
TEST(DesktopProgram, AutoplayedLevelShowsTheBaseTheCaptionAndTheCountdown) {
    if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    std::string file = std::string(SCREENSHOT_DIR) + "/base.png";
    std::remove(file.c_str());
    std::string data = std::string(SCREENSHOT_DIR) + "/base-data";
    ASSERT_EQ(RunGame("--mute --seed 2 --autoplay --frames 420 --windowed 540x960 --data-dir " + data +
                      " --screenshot " + file),
              0);
    Png png;
    png.data = stbi_load(file.c_str(), &png.w, &png.h, nullptr, 3);
    ASSERT_NE(png.data, nullptr);
    int r, g, b;
    // The caption "Level 1" at the top: white letters with a dark outline.
    int white = 0;
    for (int x = 150; x < 390; ++x)
        for (int y = 30; y < 80; ++y) {
            png.At(x, y, r, g, b);
            white += r > 235 && g > 235 && b > 235;
        }
    EXPECT_GT(white, 200);
    // The countdown in the top right corner: its ring is red.
    int red = 0;
    for (int x = 430; x < 525; ++x)
        for (int y = 25; y < 125; ++y) {
            png.At(x, y, r, g, b);
            red += r > 180 && g < 110 && b < 110;
        }
    EXPECT_GT(red, 150);
    // The base's floor in the bottom left: grey, neither sky nor grass.
    png.At(60, 880, r, g, b);
    EXPECT_LT(std::abs(r - g), 25);
    EXPECT_LT(std::abs(g - b), 30);
    EXPECT_LT(r, 200);
}

TEST(DesktopProgram, BadFlagsExplainAndExitWithTwo) {
    EXPECT_EQ(RunGame("--no-such-flag"), 2);
    EXPECT_EQ(RunGame("--windowed big"), 2);
    EXPECT_EQ(RunGame("--frames 0"), 2);
    EXPECT_EQ(RunGame("--help"), 0);
}

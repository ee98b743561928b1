// The procedural icon atlas: every icon is drawn, distinct, inside its cell, and anti-aliased.
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "platform/graphics/font/Font.h"
#include "platform/graphics/icons/IconAtlas.h"

namespace engine {
namespace {

// The texels of one icon's cell, row by row.
std::vector<uint8_t> Cell(const IconAtlas& atlas, IconId icon) {
    Vec4 uv = atlas.UvRect(icon);
    int x0 = int(uv.x * float(atlas.Width()) + 0.5f), y0 = int(uv.y * float(atlas.Height()) + 0.5f);
    std::vector<uint8_t> cell;
    for (int y = 0; y < IconAtlas::kCellSize; ++y)
        for (int x = 0; x < IconAtlas::kCellSize; ++x)
            cell.push_back(atlas.Pixels()[size_t(y0 + y) * size_t(atlas.Width()) + size_t(x0 + x)]);
    return cell;
}

TEST(IconAtlas, EveryIconIsDrawnInsideItsCell) {
    const IconAtlas& atlas = IconAtlas::Get();
    ASSERT_EQ(atlas.Pixels().size(), size_t(atlas.Width()) * size_t(atlas.Height()));
    const int n = IconAtlas::kCellSize;
    const int margin = IconAtlas::kPadding / 2;
    for (int i = 0; i < kIconCount; ++i) {
        const IconId icon = IconId(i);
        std::vector<uint8_t> cell = Cell(atlas, icon);
        int solid = 0, edge = 0, spill = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                uint8_t a = cell[size_t(y * n + x)];
                solid += a == 255;
                edge += a > 0 && a < 255;
                bool inMargin = x < margin || y < margin || x >= n - margin || y >= n - margin;
                spill += inMargin && a > 0;
            }
        }
        const char* name = IconAtlas::Name(icon);
        // Big enough to read: at least a tenth of the art area is fully covered.
        EXPECT_GT(solid, (n - 2 * IconAtlas::kPadding) * (n - 2 * IconAtlas::kPadding) / 10) << name;
        EXPECT_GT(edge, 100) << name << ": outlines should be anti-aliased";
        EXPECT_EQ(spill, 0) << name << ": the art must stay clear of the cell's border";
    }
}

// The atlas fills whole blocks from one distance where it can; every texel must still be what its own
// distance gives (a block filled on a wrong bound would cut a corner off or leave a speck).
TEST(IconAtlas, EveryTexelIsItsOwnDistancesCoverage) {
    const IconAtlas& atlas = IconAtlas::Get();
    const int n = IconAtlas::kCellSize;
    const float half = float(n) * 0.5f, texelsPerUnit = half - float(IconAtlas::kPadding);
    for (int i = 0; i < kIconCount; ++i) {
        const IconId icon = IconId(i);
        const std::vector<uint8_t> cell = Cell(atlas, icon);
        int wrong = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const Vec2 p((float(x) + 0.5f - half) / texelsPerUnit, (half - float(y) - 0.5f) / texelsPerUnit);
                const float coverage = std::clamp(0.5f - IconDistance(icon, p) * texelsPerUnit, 0.0f, 1.0f);
                wrong += cell[size_t(y * n + x)] != uint8_t(std::lround(coverage * 255.0f));
            }
        }
        EXPECT_EQ(wrong, 0) << IconAtlas::Name(icon);
    }
}

TEST(IconAtlas, IconsDifferFromEachOther) {
    const IconAtlas& atlas = IconAtlas::Get();
    std::vector<std::vector<uint8_t>> cells;
    for (int i = 0; i < kIconCount; ++i) cells.push_back(Cell(atlas, IconId(i)));
    for (int a = 0; a < kIconCount; ++a) {
        for (int b = a + 1; b < kIconCount; ++b) {
            // Count texels where one icon is clearly drawn and the other clearly is not.
            int differ = 0;
            for (size_t t = 0; t < cells[size_t(a)].size(); ++t)
                differ += std::abs(int(cells[size_t(a)][t]) - int(cells[size_t(b)][t])) > 128;
            EXPECT_GT(differ, 400) << IconAtlas::Name(IconId(a)) << " and " << IconAtlas::Name(IconId(b));
        }
    }
    std::set<std::string> names;
    for (int i = 0; i < kIconCount; ++i) names.insert(IconAtlas::Name(IconId(i)));
    EXPECT_EQ(names.size(), size_t(kIconCount));
}

TEST(IconAtlas, UvRectsTileTheAtlasWithoutOverlap) {
    const IconAtlas& atlas = IconAtlas::Get();
    std::set<std::pair<float, float>> corners;
    for (int i = 0; i < kIconCount; ++i) {
        Vec4 uv = atlas.UvRect(IconId(i));
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.z, 1.0f);
        EXPECT_LE(uv.w, 1.0f);
        EXPECT_NEAR((uv.z - uv.x) * float(atlas.Width()), float(IconAtlas::kCellSize), 1e-3f);
        EXPECT_NEAR((uv.w - uv.y) * float(atlas.Height()), float(IconAtlas::kCellSize), 1e-3f);
        corners.insert({uv.x, uv.y});
    }
    EXPECT_EQ(corners.size(), size_t(kIconCount));
    UiQuad quad = atlas.MakeUiQuad(IconId::Coin, {10, 20}, {64, 64}, {1, 0.8f, 0, 1});
    EXPECT_EQ(quad.shape, UiShape::Icon);
    EXPECT_EQ(quad.uvRect, atlas.UvRect(IconId::Coin));
}

// Drawn an icon a call (a program spreading its start-up), the shared atlas comes out texel for texel as
// one drawn at once, and Get() then draws nothing more. (Each test runs in a program of its own, so the
// shared atlas starts undrawn here.)
TEST(IconAtlas, DrawnAnIconACallItIsTheAtlasDrawnAtOnce) {
    EXPECT_FALSE(IconAtlas::DrawStep());
    while (!IconAtlas::DrawStep()) {
    }
    EXPECT_TRUE(IconAtlas::DrawStep());
    const IconAtlas atOnce;
    EXPECT_EQ(IconAtlas::Get().Pixels(), atOnce.Pixels());
}

// Writes the atlas to the build tree (icon-atlas.png next to the test program's working folder) so that the
// art can be looked at; not a check.
TEST(IconAtlas, WritesAPreview) {
    const IconAtlas& atlas = IconAtlas::Get();
    std::vector<uint8_t> rgb;
    rgb.reserve(atlas.Pixels().size() * 3);
    for (uint8_t a : atlas.Pixels()) {
        // White icons on a dark blue ground, as they mostly appear in the game.
        rgb.push_back(uint8_t(30 + (255 - 30) * a / 255));
        rgb.push_back(uint8_t(40 + (255 - 40) * a / 255));
        rgb.push_back(uint8_t(70 + (255 - 70) * a / 255));
    }
    // Into the build tree (where the font is), whatever folder the test runs from.
    std::string path = (Font::DataPath() / "icon-atlas.png").string();
    EXPECT_TRUE(stbi_write_png(path.c_str(), atlas.Width(), atlas.Height(), 3, rgb.data(), atlas.Width() * 3));
}

}  // namespace
}  // namespace engine

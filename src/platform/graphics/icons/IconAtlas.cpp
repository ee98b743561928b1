#include "platform/graphics/icons/IconAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr const char* kNames[kIconCount] = {
    "coin", "hand", "lock", "gear", "speaker-on", "speaker-off", "vibration-on", "vibration-off",
    "star", "arrow", "play", "retry", "check", "cross", "plus", "minus",
    "trophy", "skull", "bike", "heart", "video", "home", "cart",
};

}  // namespace

IconAtlas& IconAtlas::Shared() {
    static IconAtlas atlas{Blank{}};
    return atlas;
}

IconAtlas& IconAtlas::Get() {
    while (!DrawStep()) {
    }
    return Shared();
}

bool IconAtlas::DrawStep() {
    IconAtlas& atlas = Shared();
    if (atlas.drawn_ < kIconCount) atlas.DrawIcon(atlas.drawn_++);
    return atlas.drawn_ >= kIconCount;
}

IconAtlas::IconAtlas() : IconAtlas(Blank{}) {
    while (drawn_ < kIconCount) DrawIcon(drawn_++);
}

IconAtlas::IconAtlas(Blank) {
    const int rows = (kIconCount + kColumns - 1) / kColumns;
    width_ = kColumns * kCellSize;
    height_ = rows * kCellSize;
    pixels_.assign(size_t(width_) * size_t(height_), 0);
}

void IconAtlas::DrawIcon(int i) {
    const float half = float(kCellSize) * 0.5f;
    const float texelsPerUnit = half - float(kPadding);  // icon space [-1, 1] spans the art area
    const IconId icon = IconId(i);
    const int x0 = (i % kColumns) * kCellSize, y0 = (i / kColumns) * kCellSize;
    const auto distance = [&](float x, float y) {  // texels from the outline, at a point of the cell
        return IconDistance(icon, {(x - half) / texelsPerUnit, (half - y) / texelsPerUnit}) * texelsPerUnit;
    };
    const auto fill = [&](int bx, int by, int size, uint8_t value) {
        for (int y = by; y < by + size; ++y)
            std::fill_n(pixels_.begin() + std::ptrdiff_t(size_t(y0 + y) * size_t(width_) + size_t(x0 + bx)), size, value);
    };
    // The distances only ever grow as fast as the point moves (joins and cuts keep that true), so a block
    // whose centre is further from the outline than the block's half diagonal, and the half texel of the
    // edge's ramp, is wholly inside or outside: one evaluation fills it. A block on an outline is split in
    // four, down to single texels, which get their coverage from their own distance: a one-texel ramp
    // across the outline is the anti-aliasing.
    const auto draw = [&](auto& self, int bx, int by, int size) -> void {
        if (size == 1) {
            const float coverage = std::clamp(0.5f - distance(float(bx) + 0.5f, float(by) + 0.5f), 0.0f, 1.0f);
            pixels_[size_t(y0 + by) * size_t(width_) + size_t(x0 + bx)] = uint8_t(std::lround(coverage * 255.0f));
            return;
        }
        const float reach = float(size) * 0.7072f + 0.5f;
        const float centre = distance(float(bx) + float(size) * 0.5f, float(by) + float(size) * 0.5f);
        if (centre < -reach) return fill(bx, by, size, 255);
        if (centre > reach) return fill(bx, by, size, 0);
        const int h = size / 2;
        self(self, bx, by, h);
        self(self, bx + h, by, h);
        self(self, bx, by + h, h);
        self(self, bx + h, by + h, h);
    };
    constexpr int kBlock = 16;
    for (int by = 0; by < kCellSize; by += kBlock)
        for (int bx = 0; bx < kCellSize; bx += kBlock) draw(draw, bx, by, kBlock);
}

Vec4 IconAtlas::UvRect(IconId icon) const {
    int i = std::clamp(int(icon), 0, kIconCount - 1);
    float x0 = float((i % kColumns) * kCellSize), y0 = float((i / kColumns) * kCellSize);
    return {x0 / float(width_), y0 / float(height_), (x0 + float(kCellSize)) / float(width_),
            (y0 + float(kCellSize)) / float(height_)};
}

const char* IconAtlas::Name(IconId icon) {
    int i = int(icon);
    return i >= 0 && i < kIconCount ? kNames[i] : "unknown";
}

UiQuad IconAtlas::MakeUiQuad(IconId icon, Vec2 center, Vec2 size, Color color) const {
    UiQuad quad;
    quad.shape = UiShape::Icon;
    quad.center = center;
    quad.size = size;
    quad.color = color;
    quad.texture = texture_;
    quad.uvRect = UvRect(icon);
    return quad;
}

}  // namespace engine

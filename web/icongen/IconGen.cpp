// vantorro-icongen: the game's home-screen icons. The bike is the same drawing as the in-game bike icon
// (its signed distance), in white on a warm rounded square, antialiased from the distance itself.
//
//   vantorro-icongen --out DIR
// writes icon-192.png and icon-512.png (rounded square, transparent corners: "any" purpose) and
// icon-maskable-512.png (the square fills the image and the bike sits inside the safe circle that launchers
// crop to: "maskable" purpose).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/graphics/icons/IconAtlas.h"

namespace {

using engine::Vec2;

struct Rgb {
    float r, g, b;
};

constexpr Rgb kTop{1.00f, 0.58f, 0.16f};     // the game's orange
constexpr Rgb kBottom{0.86f, 0.20f, 0.14f};  // into a deep red
constexpr Rgb kShadow{0.45f, 0.08f, 0.05f};

float Coverage(float distancePixels) { return std::clamp(0.5f - distancePixels, 0.0f, 1.0f); }

float RoundedSquare(Vec2 p, float half, float radius) {  // signed distance, p from the centre
    Vec2 q = glm::abs(p) - Vec2(half - radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// size: the image's side; artScale: the bike's icon space ([-1, 1]) as a fraction of the side; rounded:
// transparent rounded corners, else the square fills the image.
bool Draw(const std::string& path, int size, float artScale, bool rounded) {
    std::vector<unsigned char> rgba(size_t(size) * size * 4);
    const float half = float(size) * 0.5f;
    const float artHalf = half * artScale;           // pixels from the centre to the icon space's edge
    const float unitsPerPixel = 1.0f / artHalf;
    const Vec2 shadowOffset(0.0f, -0.05f);           // icon space, down a little
    const Vec2 artCentre(0.0f, -0.12f);              // the middle of the bike's own extent, in icon space
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec2 p(float(x) + 0.5f - half, half - (float(y) + 0.5f));  // pixels, y up
            const float back = rounded ? Coverage(RoundedSquare(p, half, float(size) * 0.2f)) : 1.0f;
            const float t = float(y) / float(size - 1);
            Rgb c{kTop.r + (kBottom.r - kTop.r) * t, kTop.g + (kBottom.g - kTop.g) * t,
                  kTop.b + (kBottom.b - kTop.b) * t};
            const Vec2 art = p * unitsPerPixel + artCentre;
            const float shadow = 0.55f * Coverage(engine::IconDistance(engine::IconId::Bike, art - shadowOffset) / unitsPerPixel);
            c = {c.r + (kShadow.r - c.r) * shadow, c.g + (kShadow.g - c.g) * shadow, c.b + (kShadow.b - c.b) * shadow};
            const float bike = Coverage(engine::IconDistance(engine::IconId::Bike, art) / unitsPerPixel);
            c = {c.r + (1 - c.r) * bike, c.g + (1 - c.g) * bike, c.b + (1 - c.b) * bike};
            unsigned char* px = &rgba[(size_t(y) * size + x) * 4];
            px[0] = static_cast<unsigned char>(std::lround(c.r * 255));
            px[1] = static_cast<unsigned char>(std::lround(c.g * 255));
            px[2] = static_cast<unsigned char>(std::lround(c.b * 255));
            px[3] = static_cast<unsigned char>(std::lround(back * 255));
        }
    }
    if (!stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4)) {
        std::fprintf(stderr, "vantorro-icongen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else {
            std::fprintf(stderr, "usage: vantorro-icongen --out DIR\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: vantorro-icongen --out DIR\n");
        return 2;
    }
    // The maskable bike stays within the central 80% circle that launchers keep.
    const bool ok = Draw(out + "/icon-192.png", 192, 0.8f, true) && Draw(out + "/icon-512.png", 512, 0.8f, true) &&
                    Draw(out + "/icon-maskable-512.png", 512, 0.64f, false);
    return ok ? 0 : 1;
}

// Frame-time measurement of the GLES renderer on a busy ride: about 300 mesh instances, 200 billboards
// and 100 UI quads (text, icons, panels) at 540 × 960, for 600 frames. Each frame is timed from the
// start of Draw until the GPU has finished it (glFinish), which under Mesa's software rasteriser is
// the whole cost. Not a unit test: run it under a display, with the thread count pinned:
//   LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 1280x720x24' ./render-bench [frames]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend/gles/GlesRenderer.h"
#include "platform/graphics/MeshLibrary.h"
#include "support/AllocationCounter.h"
#include "support/TestWindow.h"

namespace engine {
namespace {

// Builds one fixed synthetic scene, warms the renderer up on it, then times each frame and prints
// median and 99th-percentile costs with draw statistics. Build fills a single RenderFrame once,
// and Animate then rewrites poses and fill amounts inside it, so the renderer gets the same
// element counts every frame. Animate finds what it moves by fixed positions in the frame's
// vectors, which ties it to the order in which Build appends. In main the window is opened before
// the renderer is initialised, and the atlases are created before Build stores their ids.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

MeshInstance Mesh(MeshId mesh, const Vec3& position, const Vec3& scale, unsigned rgb) {
    MeshInstance m;
    m.mesh = mesh;
    m.model = TRS(position, kIdentityQuat, scale);
    m.color = ColorFromHex(rgb);
    return m;
}

// A one-channel atlas of soft-edged discs standing in for the font and icon atlases: same formats,
// same sampling work per pixel.
std::vector<uint8_t> DistanceAtlas(int size, int cell) {
    // One byte per pixel, row by row, with the index computed in size_t.
    std::vector<uint8_t> pixels(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Offset from the cell's middle, measured at the pixel centre: in a 32-pixel cell x
            // runs from -15.5 to 15.5, so the disc is symmetric.
            float cx = float(x % cell) + 0.5f - float(cell) / 2, cy = float(y % cell) + 0.5f - float(cell) / 2;
            float d = float(cell) * 0.35f - std::hypot(cx, cy);
            // d is positive inside the disc. Dividing by 8 spreads the edge over 8 pixels: a pixel
            // exactly on the edge gives 0.5, stored as 127, while 4 pixels further in gives 255
            // and 4 further out gives 0. The clamp keeps the conversion to uint8_t in range.
            pixels[size_t(y) * size_t(size) + size_t(x)] = uint8_t(std::clamp(0.5f + d / 8, 0.0f, 1.0f) * 255);
        }
    }
    return pixels;
}

// The frame handed to the renderer plus the rest positions of what moves. Animate computes each
// pose from these bases rather than from the previous frame, so offsets never accumulate and a
// frame index always gives the same picture. bikeBase[i] matches the i-th bike's two meshes and
// shadow, and particleBase[i] matches billboards[i].
struct Scene {
    RenderFrame frame;
    std::vector<Vec3> bikeBase;
    std::vector<Vec3> particleBase;
};

// Fills the scene by appending, so it expects an empty Scene. The append order is a contract with
// Animate: 2 planes, 60 boxes and 100 cylinder and cone meshes come before the bikes, 50 shadows
// come before the bikes' shadows, and the progress bar and timer are ui[5] and ui[6]. Inserting
// anything ahead of these means changing the indices there.
void Build(Scene& scene, TextureId fontAtlas, TextureId iconAtlas) {
    RenderFrame& f = scene.frame;
    f.widthPixels = kWidth;
    f.heightPixels = kHeight;
    f.camera.fieldOfView = 55;
    // Fog takes the horizon colour, so distant meshes fade into the sky instead of ending in a
    // visible edge.
    f.environment.fogColor = f.environment.skyHorizon;
    f.environment.fogStart = 40;
    f.environment.fogEnd = 150;
    f.meshes.push_back(Mesh(MeshLibrary::kPlane, {0, 0, 100}, {400, 1, 400}, 0x8FD16A));
    // Raised by 0.01 above the larger plane, since two surfaces at the same height would flicker
    // through depth fighting.
    f.meshes.push_back(Mesh(MeshLibrary::kPlane, {0, 0.01f, 100}, {6, 1, 400}, 0x5B6270));
    for (int i = 0; i < 60; ++i) f.meshes.push_back(Mesh(MeshLibrary::kBox, {0, 0.02f, float(i) * 4}, {0.18f, 0.02f, 1.6f}, 0xF4F1E8));
    for (int i = 0; i < 50; ++i) {
        // Odd i goes right and even i left. The (i * 7) % 5 term cycles through 0, 2, 4, 1, 3, so
        // the distance from the centre varies between 6.5 and 10.5 without a random generator, and
        // runs stay comparable.
        float x = (i % 2 ? 1.0f : -1.0f) * (6.5f + float((i * 7) % 5));
        float z = float(i) * 4.5f;
        f.meshes.push_back(Mesh(MeshLibrary::kCylinder, {x, 0.6f, z}, {0.35f, 1.2f, 0.35f}, 0x8A5A3C));
        f.meshes.push_back(Mesh(MeshLibrary::kCone, {x, 2.4f, z}, {2.2f, 3, 2.2f}, 0x2FA35A));
        f.shadows.push_back({{x, 0, z}, 1.3f, 0.35f});
    }
    // The gang: 60 bikes (a body and a wheel each) in a wedge, each with a blob shadow.
    for (int i = 0; i < 60; ++i) {
        // Six bikes per row, ten rows: i = 59 gives row 9, column 5, hence x = 2.25 and z = -5.7.
        int row = i / 6, column = i % 6;
        Vec3 base{(float(column) - 2.5f) * 0.9f, 0.45f, 6.0f - float(row) * 1.3f};
        scene.bikeBase.push_back(base);
        // Body first, wheel second: Animate relies on this pairing, stepping two meshes per bike.
        // These poses are placeholders, since main calls Animate before the first Draw.
        f.meshes.push_back(Mesh(MeshLibrary::kBox, base, {0.4f, 0.5f, 1.1f}, 0x3C8DFF));
        f.meshes.push_back(Mesh(MeshLibrary::kCylinder, base + Vec3{0, -0.2f, 0.4f}, {0.5f, 0.15f, 0.5f}, 0x222222));
        f.shadows.push_back({{base.x, 0, base.z}, 0.7f, 0.4f});
    }
    // Appended after the bikes, so they can change in number without disturbing Animate's mesh
    // indices.
    for (int i = 0; i < 18; ++i)
        f.meshes.push_back(Mesh(i % 2 ? MeshLibrary::kWedge : MeshLibrary::kSphere, {(i % 3 - 1) * 2.0f, 0.5f, 20.0f + float(i) * 8},
                                {1.5f, 1, 1.5f}, 0xE8412C));
    for (int i = 0; i < 200; ++i) {
        Billboard b;
        b.position = {std::sin(float(i) * 1.7f) * 3, 0.3f + float(i % 10) * 0.2f, 4.0f + float(i % 40) * 0.8f};
        b.size = {0.5f, 0.5f};
        b.color = ColorFromHex(i % 3 ? 0xFFFFFF : 0xFFD84A, 0.6f);
        // Every third billboard is additive, so the two blend modes are interleaved through the
        // list rather than grouped.
        b.additive = i % 3 == 0;
        scene.particleBase.push_back(b.position);
        f.billboards.push_back(b);
    }

    // The HUD: panels, buttons, a progress bar, a radial timer, icons and about sixty glyphs.
    UiQuad panel;
    panel.shape = UiShape::RoundedRect;
    panel.center = {270, 890};
    panel.size = {500, 110};
    panel.radius = 30;
    panel.color = ColorFromHex(0x2B3A67, 0.9f);
    panel.outlineWidth = 5;
    panel.outlineColor = ColorFromHex(0xFFFFFF);
    f.ui.push_back(panel);
    for (int i = 0; i < 4; ++i) {
        // Copying the panel carries over its shape, radius and outline; only the fields set below
        // differ.
        UiQuad button = panel;
        button.center = {90.0f + float(i) * 120, 80};
        button.size = {100, 70};
        button.color = ColorFromHex(0x4CD964);
        f.ui.push_back(button);
    }
    // Lands at ui[5], after the panel and four buttons; Animate overwrites its fillAmount.
    UiQuad bar = panel;
    bar.center = {270, 820};
    bar.size = {360, 24};
    bar.radius = 12;
    bar.fill = UiFill::Horizontal;
    bar.fillAmount = 0.5f;
    bar.color = ColorFromHex(0xFFC93C);
    f.ui.push_back(bar);
    // Lands at ui[6], and starts from a default UiQuad so nothing of the panel's style carries
    // over.
    UiQuad timer;
    timer.shape = UiShape::Ring;
    timer.center = {480, 890};
    timer.size = {70, 70};
    timer.outlineWidth = 12;
    timer.color = ColorFromHex(0x4CD9FF);
    timer.fill = UiFill::Radial;
    timer.fillAmount = 0.6f;
    f.ui.push_back(timer);
    for (int i = 0; i < 12; ++i) {
        UiQuad dot;
        dot.shape = i % 2 ? UiShape::Circle : UiShape::Ring;
        dot.outlineWidth = 4;
        dot.center = {40.0f + float(i) * 40, 760};
        dot.size = {28, 28};
        dot.color = ColorFromHex(0xFFFFFF, 0.8f);
        f.ui.push_back(dot);
    }
    for (int i = 0; i < 20; ++i) {
        UiQuad icon;
        icon.shape = UiShape::Icon;
        icon.texture = iconAtlas;
        icon.center = {40.0f + float(i % 10) * 50, 160.0f + float(i / 10) * 50};
        icon.size = {40, 40};
        // One cell of the icon atlas: 64 / 512 = 0.125, so i % 8 walks the eight cells of a single
        // row.
        icon.uvRect = {0.125f * float(i % 8), 0, 0.125f * float(i % 8 + 1), 0.125f};
        icon.color = ColorFromHex(0xFFD84A);
        f.ui.push_back(icon);
    }
    for (int i = 0; i < 62; ++i) {
        UiQuad glyph;
        glyph.shape = UiShape::Glyph;
        glyph.texture = fontAtlas;
        // Sixteen glyphs per row. The first row sits at y = 900; later ones drop a further 200, so
        // i = 16 lands at 900 - 40 - 200 = 660.
        glyph.center = {60.0f + float(i % 16) * 28, 900.0f - float(i / 16) * 40 - (i >= 16 ? 200 : 0)};
        glyph.size = {26, 34};
        // The font atlas has 32-pixel cells, so a cell spans 32 / 512 = 0.0625 and a row holds
        // sixteen.
        glyph.uvRect = {0.0625f * float(i % 16), 0, 0.0625f * float(i % 16 + 1), 0.0625f};
        glyph.sdfSoftness = 8;
        glyph.outlineWidth = 2;
        glyph.shadowOffset = {2, -2};
        f.ui.push_back(glyph);
    }
}

// Moves the camera along the ride and jiggles the gang and the particles, in place.
void Animate(Scene& scene, int frameIndex) {
    float t = float(frameIndex) / 60.0f;
    RenderFrame& f = scene.frame;
    // Eight units per second at 60 frames per second, wrapping to 0 after 60 units, which is every
    // 450 frames. Camera, bikes and particles all add the same ride, so they jump back together.
    float ride = std::fmod(t * 8, 60.0f);
    f.camera.position = {std::sin(t) * 0.8f, 5.5f, -7 + ride};
    f.camera.rotation = LookRotation(Vec3{0, 1.8f, 10 + ride} - f.camera.position);
    // Index of the first bike body: 2 planes, 60 boxes, then 50 cylinder and cone pairs, giving
    // 162. Bike i owns meshes 162 + 2i and 163 + 2i.
    size_t bikeMesh = 2 + 60 + 100;
    for (size_t i = 0; i < scene.bikeBase.size(); ++i) {
        Vec3 p = scene.bikeBase[i] + Vec3{std::sin(t * 2 + float(i)) * 0.2f, 0, ride};
        f.meshes[bikeMesh + i * 2].model = TRS(p, Euler(0, 0, std::sin(t * 3 + float(i)) * 10), {0.4f, 0.5f, 1.1f});
        f.meshes[bikeMesh + i * 2 + 1].model = TRS(p + Vec3{0, -0.2f, 0.4f}, Euler(0, 0, 90), {0.5f, 0.15f, 0.5f});
        // The first 50 shadows belong to the fixed cylinder and cone pairs. The shadow follows the
        // bike in x and z but stays at height 0.
        f.shadows[50 + i].position = {p.x, 0, p.z};
    }
    for (size_t i = 0; i < scene.particleBase.size(); ++i) {
        // Each particle climbs one unit per second and drops back; the i * 0.1 offset staggers
        // them.
        f.billboards[i].position = scene.particleBase[i] + Vec3{0, std::fmod(t + float(i) * 0.1f, 1.0f), ride};
        f.billboards[i].rotation = t * 90 + float(i);
    }
    f.ui[5].fillAmount = std::fmod(t * 0.2f, 1.0f);
    f.ui[6].fillAmount = std::fmod(t * 0.3f, 1.0f);
}

// Nearest-rank percentile, without interpolation: for 600 samples p = 0.5 picks sorted index 300
// and p = 0.99 picks 593. The vector is taken by value so sorting leaves the caller's samples in
// frame order. It must not be empty, because size() - 1 would wrap around.
double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

}  // namespace
}  // namespace engine

int main(int argc, char** argv) {
    using namespace engine;
    // Text that is not a number makes atoi return 0, which becomes one frame; at least one sample
    // is what Percentile needs.
    int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    // The final 0 keeps a value already in the environment. This runs before the window opens, so
    // the setting is in place before any GL start-up.
    setenv("LP_NUM_THREADS", "2", 0);  // a phone-like budget unless the caller says otherwise
    if (!test::OpenTestWindow(kWidth, kHeight)) {
        std::fprintf(stderr, "render-bench: no display (run it under xvfb-run)\n");
        return 1;
    }
    MeshLibrary library;
    GlesRenderer renderer;
    if (!renderer.Init(library)) return 1;
    std::vector<uint8_t> font = DistanceAtlas(512, 32), icons = DistanceAtlas(512, 64);
    TextureId fontAtlas = renderer.CreateTexture(512, 512, 1, font.data(), true);
    TextureId iconAtlas = renderer.CreateTexture(512, 512, 1, icons.data(), true);

    Scene scene;
    Build(scene, fontAtlas, iconAtlas);
    for (int i = 0; i < 30; ++i) {  // warm up: shaders compiled, buffers at their size
        Animate(scene, i);
        renderer.Draw(scene.frame);
        test::FinishTestWindow();
        test::SwapTestWindow();
    }
    std::vector<double> total, submit;
    // Reserved before the allocation counter is read, so the push_back calls in the timed loop do
    // not add to the reported heap allocations.
    total.reserve(size_t(frames));
    submit.reserve(size_t(frames));
    size_t allocationsBefore = test::AllocationCount();
    RenderStats stats;
    for (int i = 0; i < frames; ++i) {
        // Continues from the warm-up's last index, 29, and runs before the clock starts, so
        // animation cost is not in the timings.
        Animate(scene, 30 + i);
        auto start = std::chrono::steady_clock::now();
        renderer.Draw(scene.frame);
        auto submitted = std::chrono::steady_clock::now();
        // Waiting here makes the second interval include the GPU's work; without it only the
        // submission would be measured. The swap comes after the last clock reading and stays out
        // of both figures.
        test::FinishTestWindow();
        auto finished = std::chrono::steady_clock::now();
        // Overwritten every frame, so the printed draw calls, culling and triangle counts describe
        // the last frame only.
        stats = renderer.Stats();
        test::SwapTestWindow();
        submit.push_back(std::chrono::duration<double, std::milli>(submitted - start).count());
        total.push_back(std::chrono::duration<double, std::milli>(finished - start).count());
    }
    // Taken before any printing, so it covers just the loop: Animate, Draw, finish and swap over
    // all timed frames, as a total and not per frame.
    size_t allocations = test::AllocationCount() - allocationsBefore;
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("render-bench: %d frames at %dx%d, LP_NUM_THREADS=%s\n", frames, kWidth, kHeight, threads ? threads : "?");
    std::printf("  scene: %zu mesh instances (%d drawn, %d culled), %zu billboards, %zu shadows, %d UI quads\n",
                scene.frame.meshes.size(), stats.meshInstances, stats.culledInstances, scene.frame.billboards.size(),
                scene.frame.shadows.size(), stats.uiQuads);
    std::printf("  frame (Draw + glFinish): median %.2f ms, p99 %.2f ms\n", Percentile(total, 0.5), Percentile(total, 0.99));
    std::printf("  Draw call alone (CPU):   median %.3f ms, p99 %.3f ms\n", Percentile(submit, 0.5), Percentile(submit, 0.99));
    std::printf("  draw calls %d (UI batches %d), triangles %d, heap allocations in %d frames: %zu\n", stats.drawCalls,
                stats.uiBatches, stats.triangles, frames, allocations);
    test::CloseTestWindow();
    return 0;
}

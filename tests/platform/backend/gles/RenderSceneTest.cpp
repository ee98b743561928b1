// Screenshot tests of the GLES renderer: a small known scene is drawn at the phone's 540 × 960 and read
// back, and the pixels where we know what must be are checked. The pictures land in the build tree
// (render/output/*.png) so that a person can look at them. Without a display every test is skipped.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/backend/gles/GlesRenderer.h"
#include "platform/backend/gles/GlesView.h"
#include "platform/graphics/MeshLibrary.h"
#include "platform/graphics/PngWriter.h"
#include "support/AllocationCounter.h"
#include "support/TestWindow.h"

namespace engine {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Rgba {
    int r, g, b, a;
};

class Picture {
public:
    bool Read(Renderer& renderer) { return renderer.ReadPixels(0, 0, kWidth, kHeight, pixels_); }
    Rgba At(int x, int y) const {  // window pixels, origin bottom left
        size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }
    Rgba At(const Vec2& p) const { return At(int(p.x), int(p.y)); }
    void Save(const std::string& name) const {
        std::filesystem::create_directories(VANTORRO_RENDER_OUTPUT_DIR);
        WritePng(std::string(VANTORRO_RENDER_OUTPUT_DIR) + "/" + name, kWidth, kHeight, pixels_);
    }

private:
    std::vector<uint8_t> pixels_;
};

float Luma(const Rgba& c) { return 0.299f * float(c.r) + 0.587f * float(c.g) + 0.114f * float(c.b); }

::testing::AssertionResult Near(const Rgba& actual, const Color& expected, int tolerance = 3) {
    int e[3] = {int(std::lround(expected.r * 255)), int(std::lround(expected.g * 255)), int(std::lround(expected.b * 255))};
    int a[3] = {actual.r, actual.g, actual.b};
    for (int k = 0; k < 3; ++k) {
        if (std::abs(a[k] - e[k]) > tolerance) {
            return ::testing::AssertionFailure() << "pixel (" << a[0] << ", " << a[1] << ", " << a[2] << ") is not ("
                                                 << e[0] << ", " << e[1] << ", " << e[2] << ") within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}

Mat4 Place(const Vec3& position, const Vec3& scale, const Vec3& euler = {0, 0, 0}) {
    return TRS(position, Euler(euler), scale);
}

MeshInstance Mesh(MeshId mesh, const Mat4& model, const Color& color) {
    MeshInstance m;
    m.mesh = mesh;
    m.model = model;
    m.color = color;
    return m;
}

UiQuad Shape(UiShape shape, Vec2 center, Vec2 size, Color color) {
    UiQuad q;
    q.shape = shape;
    q.center = center;
    q.size = size;
    q.color = color;
    return q;
}

// The scene every check below refers to: a road through grass, a red crate, a green ball with its blob
// shadow, a few trees fading into the fog, sparks, and a small HUD.
namespace scene {
const Vec3 kBox{-1.6f, 0.75f, 3};
const Vec3 kBall{1.7f, 1.1f, 4.5f};
const Vec3 kShadowCenter{1.7f, 0, 4.5f};
const Vec3 kLitGround{-4.2f, 0, 7};
const Vec3 kSkidMark{-4.2f, 0, 9.5f};
const Color kRed = ColorFromHex(0xE8412C);
const Color kGreen = ColorFromHex(0x5BD34A);
const Color kGrass = ColorFromHex(0x8FD16A);
const Color kPanel = ColorFromHex(0x2B3A67);
const Color kPanelOutline = ColorFromHex(0xFFFFFF);
const Color kCoin = ColorFromHex(0xFFC93C);
const Color kRingFill = ColorFromHex(0x4CD9FF);
const Vec2 kPanelCenter{270, 880};
const Vec2 kPanelSize{420, 110};
const Vec2 kCoinCenter{110, 880};
const Vec2 kRingCenter{440, 880};
const float kRingSize = 80;
}  // namespace scene

RenderFrame BuildScene() {
    using namespace scene;
    RenderFrame frame;
    frame.widthPixels = kWidth;
    frame.heightPixels = kHeight;
    frame.camera.position = {0, 5.5f, -7};
    frame.camera.rotation = LookRotation(Vec3{0, 1.8f, 10} - frame.camera.position);
    frame.camera.fieldOfView = 55;
    RenderEnvironment& env = frame.environment;
    env.fogColor = env.skyHorizon;  // the world fades into the sky at the horizon
    env.fogStart = 40;
    env.fogEnd = 150;

    frame.meshes.push_back(Mesh(MeshLibrary::kPlane, Place({0, 0, 60}, {400, 1, 400}), kGrass));
    frame.meshes.push_back(Mesh(MeshLibrary::kPlane, Place({0, 0.01f, 60}, {5, 1, 400}), ColorFromHex(0x5B6270)));
    for (int i = 0; i < 40; ++i)  // lane dashes
        frame.meshes.push_back(
            Mesh(MeshLibrary::kBox, Place({0, 0.02f, 2.0f + float(i) * 4}, {0.18f, 0.02f, 1.6f}), ColorFromHex(0xF4F1E8)));
    frame.meshes.push_back(Mesh(MeshLibrary::kBox, Place(kBox, {1.5f, 1.5f, 1.5f}, {0, 20, 0}), kRed));
    frame.meshes.push_back(Mesh(MeshLibrary::kSphere, Place(kBall, {2, 2, 2}), kGreen));
    frame.shadows.push_back({kShadowCenter, 1.5f, 0.45f});
    frame.shadows.push_back({kBox + Vec3{0, -0.75f, 0}, 1.4f, 0.4f});
    // Trees along both sides, into the fog.
    for (int i = 0; i < 14; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            float x = side * (6.5f + float((i * 7) % 5));
            float z = 10.0f + float(i) * 9 + (side > 0 ? 4 : 0);
            frame.meshes.push_back(Mesh(MeshLibrary::kCylinder, Place({x, 0.6f, z}, {0.35f, 1.2f, 0.35f}), ColorFromHex(0x8A5A3C)));
            frame.meshes.push_back(Mesh(MeshLibrary::kCone, Place({x, 2.4f, z}, {2.2f, 3, 2.2f}), ColorFromHex(0x2FA35A)));
            frame.shadows.push_back({{x, 0, z}, 1.3f, 0.35f});
        }
    }
    MeshInstance glow = Mesh(MeshLibrary::kTorus, Place({0, 1.2f, 12}, {2.5f, 2.5f, 2.5f}, {90, 0, 0}), ColorFromHex(0xFFD84A));
    glow.emission = {0.35f, 0.25f, 0.0f, 0};
    frame.meshes.push_back(glow);

    for (int i = 0; i < 12; ++i) {
        Billboard spark;
        float a = float(i) / 12 * 2 * kPi;
        spark.position = Vec3{0, 1.2f, 12} + Vec3{std::cos(a) * 1.6f, std::sin(a) * 1.6f, 0};
        spark.size = {0.7f, 0.7f};
        spark.color = ColorFromHex(0xFFE27A, 0.9f);
        spark.additive = i % 2 == 0;
        frame.billboards.push_back(spark);
    }
    WorldQuad skid;  // lying flat on the grass: the unit quad turned to face up
    skid.model = TRS(kSkidMark + Vec3{0, 0.02f, 0}, Euler(90, 0, 0), {0.6f, 1.6f, 1});
    skid.color = {0.1f, 0.08f, 0.06f, 0.6f};
    frame.worldQuads.push_back(skid);
    TrailStrip trail;
    for (int i = 0; i < 12; ++i) {
        float t = float(i) / 11;
        trail.points.push_back({{-1.2f + std::sin(t * 3) * 0.3f, 0.15f, 6 + t * 6}, 0.35f, Color(1, 1, 1, t * 0.6f)});
    }
    frame.trails.push_back(trail);

    UiQuad panel = Shape(UiShape::RoundedRect, kPanelCenter, kPanelSize, ColorFromHex(0x2B3A67));
    panel.radius = 36;
    panel.outlineWidth = 6;
    panel.outlineColor = kPanelOutline;
    frame.ui.push_back(panel);
    UiQuad coin = Shape(UiShape::Circle, kCoinCenter, {64, 64}, kCoin);
    coin.outlineWidth = 5;
    coin.outlineColor = ColorFromHex(0xE89B12);
    frame.ui.push_back(coin);
    UiQuad track = Shape(UiShape::Ring, kRingCenter, {kRingSize, kRingSize}, ColorFromHex(0x1A2446));
    track.outlineWidth = 14;
    frame.ui.push_back(track);
    UiQuad ring = track;
    ring.color = kRingFill;
    ring.fill = UiFill::Radial;
    ring.fillAmount = 0.6f;
    frame.ui.push_back(ring);
    return frame;
}

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        open_ = test::OpenTestWindow(kWidth, kHeight);
        if (!open_) return;
        library_ = new MeshLibrary();
        renderer_ = new GlesRenderer();
        ready_ = renderer_->Init(*library_);
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete library_;
        renderer_ = nullptr;
        library_ = nullptr;
        test::CloseTestWindow();
    }
    void SetUp() override {
        if (!open_) GTEST_SKIP() << "no display: run under xvfb-run";
        ASSERT_TRUE(ready_) << "the renderer's shaders did not build";
    }
    static Vec2 ToPixel(const RenderFrame& frame, const Vec3& world) {
        GlesView view = GlesView::Make(frame.camera, frame.environment, kWidth, kHeight, false);
        Vec4 clip = view.viewProjection * Vec4(world, 1);
        Vec2 ndc = Vec2(clip) / clip.w;
        return {(ndc.x * 0.5f + 0.5f) * kWidth, (ndc.y * 0.5f + 0.5f) * kHeight};
    }
    Picture Render(const RenderFrame& frame, const char* name) {
        renderer_->Draw(frame);
        Picture picture;
        EXPECT_TRUE(picture.Read(*renderer_));
        picture.Save(name);
        test::SwapTestWindow();
        return picture;
    }

    static inline bool open_ = false;
    static inline bool ready_ = false;
    static inline MeshLibrary* library_ = nullptr;
    static inline GlesRenderer* renderer_ = nullptr;
};

TEST_F(RenderTest, DrawsTheKnownScene) {
    using namespace scene;
    RenderFrame frame = BuildScene();
    Picture picture = Render(frame, "scene.png");

    // The sky near the top of the screen: blue, and bluer than at the horizon.
    Rgba sky = picture.At(270, 955);
    EXPECT_GT(sky.b, 200);
    EXPECT_GT(sky.b, sky.r + 60);

    // The crate reads red and the ball green where they stand.
    Rgba box = picture.At(ToPixel(frame, kBox));
    EXPECT_GT(box.r, 150);
    EXPECT_GT(box.r, 2 * box.g);
    EXPECT_GT(box.r, 2 * box.b);
    Rgba ball = picture.At(ToPixel(frame, kBall));
    EXPECT_GT(ball.g, 140);
    EXPECT_GT(ball.g, box.g + 60);
    EXPECT_GT(ball.g, ball.r + 30);

    // Grass in the ball's shadow is clearly darker than open grass, and the same hue.
    Rgba shadowed = picture.At(ToPixel(frame, kShadowCenter + Vec3{0.5f, 0, -1.2f}));
    Rgba lit = picture.At(ToPixel(frame, kLitGround));
    EXPECT_GT(lit.g, lit.r);
    EXPECT_GT(shadowed.g, shadowed.r);
    EXPECT_LT(Luma(shadowed), Luma(lit) * 0.85f);
    EXPECT_LT(Luma(picture.At(ToPixel(frame, kSkidMark))), Luma(lit) * 0.7f) << "the skid mark lies on the grass";

    // The HUD, drawn exactly in its own colours.
    EXPECT_TRUE(Near(picture.At(kPanelCenter + Vec2{-40, 0}), kPanel));
    EXPECT_TRUE(Near(picture.At(kPanelCenter + Vec2{0, kPanelSize.y / 2 - 3}), kPanelOutline)) << "outline";
    EXPECT_TRUE(Near(picture.At(kCoinCenter), kCoin));
    // Radial fill at 0.6, clockwise from twelve o'clock: three o'clock is filled, nine o'clock is not.
    float mid = kRingSize / 2 - 7;
    EXPECT_TRUE(Near(picture.At(kRingCenter + Vec2{mid, 0}), kRingFill));
    EXPECT_TRUE(Near(picture.At(kRingCenter + Vec2{-mid, 0}), ColorFromHex(0x1A2446)));

    // Instancing: 28 cones are one draw; the HUD is two (the radial fill has a shader of its own).
    RenderStats stats = renderer_->Stats();
    EXPECT_EQ(stats.uiBatches, 2);
    EXPECT_EQ(stats.uiQuads, 4);
    EXPECT_LE(stats.drawCalls, 16);
    EXPECT_GT(stats.culledInstances, 0) << "the lane dashes behind the camera";
}

// Sent to the driver in parts (as on a software rasteriser), the opaque meshes go in another order with
// flushes between them: the picture must not change.
TEST_F(RenderTest, MeshesSentInPartsDrawTheSamePicture) {
    RenderFrame frame = BuildScene();
    const bool before = renderer_->DrawsInParts();
    renderer_->SetDrawInParts(false);
    Picture whole = Render(frame, "scene-in-one-piece.png");
    EXPECT_EQ(renderer_->Stats().flushes, 0);
    renderer_->SetDrawInParts(true);
    Picture parts = Render(frame, "scene-in-parts.png");
    RenderStats stats = renderer_->Stats();
    renderer_->SetDrawInParts(before);
    ASSERT_GT(stats.triangles, GlesMeshPass::kFirstPartTriangles) << "the scene must be big enough for two parts";
    EXPECT_GE(stats.flushes, 1);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgba a = whole.At(x, y), b = parts.At(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differing, 0);
}

// Preparing a frame does the drawing's work on the device but draws only the bottom left pixel: the
// picture already on the screen stays.
TEST_F(RenderTest, APreparedFrameLeavesThePictureAlone) {
    RenderFrame frame = BuildScene();
    RenderFrame other = frame;
    other.camera.position += Vec3(3, 1, -2);
    other.environment.skyEnabled = false;
    other.camera.clearColor = {1, 0, 1, 1};
    renderer_->Draw(frame);
    Picture before;
    ASSERT_TRUE(before.Read(*renderer_));
    renderer_->Prepare(other);
    EXPECT_GT(renderer_->Stats().drawCalls, 0);
    Picture after;
    ASSERT_TRUE(after.Read(*renderer_));
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgba a = before.At(x, y), b = after.At(x, y);
            differing += (x > 0 || y > 0) && (a.r != b.r || a.g != b.g || a.b != b.b);
        }
    EXPECT_EQ(differing, 0);
    test::SwapTestWindow();
    // And the next frame is drawn whole.
    Picture next = Render(other, "scene-after-prepare.png");
    EXPECT_TRUE(Near(next.At(kWidth - 1, kHeight - 1), other.camera.clearColor)) << "the clear colour fills the screen";
}

TEST(GlesRendererTest, KnowsTheSoftwareRasterisers) {
    struct Case {
        const char* renderer;
        bool software;
    };
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
                          Case{"Mali-G78", false}, Case{"Adreno (TM) 650", false}, Case{"WebKit WebGL", false}, Case{"", false}})
        EXPECT_EQ(GlesRenderer::IsSoftwareRasteriser(c.renderer), c.software) << c.renderer;
    EXPECT_FALSE(GlesRenderer::IsSoftwareRasteriser(nullptr));
}

TEST_F(RenderTest, SteadyFramesAllocateNothing) {
    RenderFrame frame = BuildScene();
    for (int i = 0; i < 3; ++i) renderer_->Draw(frame);  // buffers reach their size
    size_t before = test::AllocationCount();
    for (int i = 0; i < 10; ++i) renderer_->Draw(frame);
    EXPECT_EQ(test::AllocationCount(), before);
}

// Textures keep the image's top row at v = 0, one-channel atlases read as coverage, and an offscreen
// view's target shows the picture upright when used as a texture.
TEST_F(RenderTest, TexturesAndRenderTargetsStandUpright) {
    const uint8_t stripes[2 * 2 * 4] = {255, 0, 0, 255, 255, 0, 0, 255,    // top row red
                                        0, 0, 255, 255, 0, 0, 255, 255};   // bottom row blue
    TextureId image = renderer_->CreateTexture(2, 2, 4, stripes, false);
    const uint8_t coverage[2] = {255, 0};                                  // left opaque, right empty
    TextureId mask = renderer_->CreateTexture(2, 1, 1, coverage, false);
    TextureId target = renderer_->CreateRenderTarget(128, 128);
    ASSERT_NE(image, 0u);
    ASSERT_NE(mask, 0u);
    ASSERT_NE(target, 0u);

    RenderFrame frame;
    frame.environment.skyEnabled = false;
    frame.camera.clearColor = {0.25f, 0.25f, 0.25f, 1};
    // The preview: a box in the upper half of an otherwise transparent target.
    OffscreenView preview;
    preview.target = target;
    preview.width = preview.height = 128;
    preview.environment.skyEnabled = false;
    preview.camera.clearColor = {0, 0, 0, 0};
    preview.camera.position = {0, 0, -5};
    preview.meshes.push_back(Mesh(MeshLibrary::kBox, Place({0, 1, 0}, {1.2f, 1.2f, 1.2f}), {1, 1, 1, 1}));
    preview.meshes.back().unlit = true;
    frame.offscreen.push_back(preview);

    UiQuad picture = Shape(UiShape::Rect, {100, 100}, {100, 100}, {1, 1, 1, 1});
    picture.texture = image;
    frame.ui.push_back(picture);
    UiQuad icon = Shape(UiShape::Icon, {300, 100}, {100, 100}, ColorFromHex(0x33CC66));
    icon.texture = mask;
    icon.uvRect = {0.25f, 0, 0.75f, 1};  // texel centres: a hard left/right split under linear filtering too
    frame.ui.push_back(icon);
    UiQuad shown = Shape(UiShape::Rect, {270, 500}, {256, 256}, {1, 1, 1, 1});
    shown.texture = target;
    frame.ui.push_back(shown);

    Picture out = Render(frame, "textures.png");
    EXPECT_TRUE(Near(out.At(100, 130), {1, 0, 0, 1})) << "top row at the top";
    EXPECT_TRUE(Near(out.At(100, 70), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(out.At(270, 100), ColorFromHex(0x33CC66))) << "coverage 1 shows the icon colour";
    EXPECT_TRUE(Near(out.At(330, 100), {0.25f, 0.25f, 0.25f, 1})) << "coverage 0 shows what is behind";
    EXPECT_TRUE(Near(out.At(270, 500 + 64), {1, 1, 1, 1})) << "the preview's box is in its upper half";
    EXPECT_TRUE(Near(out.At(270, 500 - 90), {0.25f, 0.25f, 0.25f, 1})) << "and its empty part is transparent";
    EXPECT_EQ(renderer_->Stats().uiBatches, 3) << "one draw per texture";

    // Updating a region changes just that region; a stale or destroyed id draws nothing wrong.
    const uint8_t green[4] = {0, 255, 0, 255};
    EXPECT_TRUE(renderer_->UpdateTextureRegion(image, 0, 0, 1, 1, green));
    EXPECT_FALSE(renderer_->UpdateTextureRegion(image, 1, 1, 2, 2, green)) << "outside the texture";
    EXPECT_FALSE(renderer_->UpdateTexture(target, stripes)) << "render targets take no pixels";
    renderer_->DestroyTexture(mask);
    Picture updated = Render(frame, "textures-updated.png");
    EXPECT_TRUE(Near(updated.At(75, 130), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(updated.At(125, 130), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(updated.At(270, 100), {0.25f, 0.25f, 0.25f, 1})) << "an icon without its atlas is skipped";
    renderer_->DestroyTexture(image);
    renderer_->DestroyTexture(target);
}

// A glyph from a signed-distance atlas: a disc whose edge sits at the atlas's own edge value, drawn
// big, with an outline growing outward and a drop shadow.
TEST_F(RenderTest, SdfGlyphsHaveCrispEdgesOutlinesAndShadows) {
    constexpr int kAtlas = 64;
    constexpr float kRange = 8, kEdge = 0.7f;
    std::vector<uint8_t> sdf(kAtlas * kAtlas);
    for (int y = 0; y < kAtlas; ++y) {
        for (int x = 0; x < kAtlas; ++x) {
            float d = 20 - std::hypot(float(x) + 0.5f - 32, float(y) + 0.5f - 32);  // atlas pixels inside the disc
            sdf[size_t(y * kAtlas + x)] = uint8_t(std::clamp(kEdge + d / kRange, 0.0f, 1.0f) * 255 + 0.5f);
        }
    }
    TextureId atlas = renderer_->CreateTexture(kAtlas, kAtlas, 1, sdf.data(), true);
    ASSERT_NE(atlas, 0u);
    RenderFrame frame;
    frame.environment.skyEnabled = false;
    frame.camera.clearColor = {0, 0, 0, 1};
    UiQuad glyph = Shape(UiShape::Glyph, {270, 480}, {256, 256}, {1, 1, 1, 1});  // 4 screen pixels per atlas pixel
    glyph.texture = atlas;
    glyph.sdfSoftness = kRange;
    glyph.sdfEdge = kEdge;
    glyph.outlineWidth = 12;
    glyph.outlineColor = {1, 0, 0, 1};
    glyph.shadowOffset = {30, -30};
    glyph.shadowColor = {0, 0, 1, 1};
    frame.ui.push_back(glyph);

    Picture out = Render(frame, "glyph.png");
    // The disc's radius is 20 atlas pixels = 80 screen pixels.
    EXPECT_TRUE(Near(out.At(270, 480), {1, 1, 1, 1}));
    EXPECT_TRUE(Near(out.At(270 + 74, 480), {1, 1, 1, 1})) << "just inside the edge";
    EXPECT_TRUE(Near(out.At(270 - 86, 480), {1, 0, 0, 1})) << "the outline, outside the edge";
    EXPECT_TRUE(Near(out.At(270, 480 + 96), {0, 0, 0, 1})) << "past the outline";
    EXPECT_TRUE(Near(out.At(270 + 70, 480 - 70), {0, 0, 1, 1}, 6)) << "the shadow, down and right";
    renderer_->DestroyTexture(atlas);
}

// Fills cut shapes along their length, and a clip rectangle cuts whatever crosses it.
TEST_F(RenderTest, FillsAndClipRectanglesCutShapes) {
    RenderFrame frame;
    frame.environment.skyEnabled = false;
    frame.camera.clearColor = {0, 0, 0, 1};
    const Color white{1, 1, 1, 1};
    UiQuad bar = Shape(UiShape::Rect, {270, 800}, {400, 40}, white);  // x 70 .. 470
    bar.fill = UiFill::Horizontal;
    bar.fillAmount = 0.25f;                                            // up to x = 170
    frame.ui.push_back(bar);
    UiQuad fromRight = bar;
    fromRight.center.y = 700;
    fromRight.fillFromEnd = true;                                      // from x = 370
    frame.ui.push_back(fromRight);
    UiQuad column = Shape(UiShape::RoundedRect, {100, 400}, {60, 200}, white);  // y 300 .. 500
    column.radius = 10;
    column.fill = UiFill::Vertical;
    column.fillAmount = 0.5f;                                          // up to y = 400
    frame.ui.push_back(column);
    UiQuad clipped = Shape(UiShape::Circle, {350, 400}, {200, 200}, white);
    clipped.clipRect = {250, 300, 350, 500};                           // its left half only
    frame.ui.push_back(clipped);

    Picture out = Render(frame, "fills.png");
    const Color black{0, 0, 0, 1};
    EXPECT_TRUE(Near(out.At(160, 800), white));
    EXPECT_TRUE(Near(out.At(180, 800), black));
    EXPECT_TRUE(Near(out.At(360, 700), black));
    EXPECT_TRUE(Near(out.At(380, 700), white));
    EXPECT_TRUE(Near(out.At(100, 390), white));
    EXPECT_TRUE(Near(out.At(100, 410), black));
    EXPECT_TRUE(Near(out.At(340, 400), white));
    EXPECT_TRUE(Near(out.At(360, 400), black)) << "clipped away";
}

TEST_F(RenderTest, RejectsBadTexturesAndReads) {
    LogCapture log;
    EXPECT_EQ(renderer_->CreateTexture(0, 4, 4, nullptr, true), 0u);
    EXPECT_EQ(renderer_->CreateTexture(4, 4, 2, nullptr, true), 0u);
    EXPECT_EQ(renderer_->CreateRenderTarget(-1, 10), 0u);
    EXPECT_EQ(log.Lines().size(), 3u);
    std::vector<uint8_t> pixels;
    EXPECT_FALSE(renderer_->ReadPixels(0, 0, kWidth + 1, kHeight, pixels));
}

}  // namespace
}  // namespace engine

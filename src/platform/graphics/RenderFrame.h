#pragma once
// What one frame draws, gathered by the engine's rendering components and handed to the device renderer.
// Plain data: the headless build fills it (or not) and draws nothing. All colours are linear r, g, b, a in
// [0, 1]. The world is left-handed (x right, y up, z forward); the renderer builds left-handed view and
// projection matrices from the camera below.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {

// Meshes are made once (procedural shapes) and referred to by id; 0 is "no mesh".
using MeshId = uint32_t;
// Textures: 0 is "none" (plain white). Offscreen targets are textures too.
using TextureId = uint32_t;

struct RenderCamera {
    Vec3 position{0, 0, -10};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;         // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000;
    Color clearColor{0.55f, 0.75f, 0.95f, 1};  // used when the sky is off
};

struct RenderEnvironment {
    Vec3 lightDirection{-0.3f, -1.0f, 0.5f};   // direction the light travels (need not be normalised)
    Color lightColor{1, 0.97f, 0.92f, 1};
    float lightIntensity = 1.0f;
    Color ambientSky{0.62f, 0.70f, 0.82f, 1};  // hemisphere ambient: colour from above ...
    Color ambientGround{0.36f, 0.33f, 0.30f, 1};  // ... and from below
    bool fogEnabled = true;
    Color fogColor{0.75f, 0.85f, 0.95f, 1};
    float fogStart = 60;                        // linear fog, world units from the camera
    float fogEnd = 220;
    bool skyEnabled = true;                     // gradient sky behind everything
    Color skyTop{0.30f, 0.55f, 0.92f, 1};
    Color skyHorizon{0.80f, 0.90f, 1.0f, 1};
    Color skyBottom{0.70f, 0.78f, 0.85f, 1};
};

struct MeshInstance {
    MeshId mesh = 0;
    Mat4 model{1.0f};
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 0};   // added after lighting (rgb), a unused
    TextureId texture = 0;        // multiplied with color; 0 = none
    Vec2 textureOffset{0, 0};     // added to the mesh's uv (scrolling textures)
    Vec2 textureScale{1, 1};
    bool unlit = false;
};

// A soft dark disc on the ground under a moving thing.
struct BlobShadow {
    Vec3 position;        // on the ground (y is the ground height)
    float radius = 1;
    float opacity = 0.35f;
};

// A camera-facing quad (particles, world sprites).
struct Billboard {
    Vec3 position;
    Vec2 size{1, 1};        // world units
    float rotation = 0;     // degrees about the view axis
    Color color{1, 1, 1, 1};
    TextureId texture = 0;  // 0 = soft round particle
    Vec4 uvRect{0, 0, 1, 1};  // u0, v0 (the quad's top-left corner), u1, v1 (bottom right); v = 0 is the image's top row
    bool additive = false;
};

// A flat quad lying in the world with its own orientation (sprites that do not face the camera, skid marks).
struct WorldQuad {
    Mat4 model{1.0f};       // the unit quad spans x and y in [-0.5, 0.5], facing -z
    Color color{1, 1, 1, 1};
    TextureId texture = 0;
    Vec4 uvRect{0, 0, 1, 1};
    bool additive = false;
};

// A fading ribbon: consecutive points joined by a strip that faces the camera.
struct TrailStrip {
    struct Point {
        Vec3 position;
        float width = 0.3f;
        Color color{1, 1, 1, 1};  // alpha fades along the trail
    };
    std::vector<Point> points;  // oldest first
};

// Screen-space UI, in canvas pixels of the window (origin bottom left, y up), drawn in list order after the
// 3D scene. Shapes are drawn analytically so that they stay crisp at every size.
enum class UiShape : uint8_t {
    Rect,          // plain rectangle (with texture if set)
    RoundedRect,   // corner radius `radius`
    Circle,        // ellipse filling the rectangle
    Ring,          // circle outline of width `outlineWidth`
    Icon,          // a glyph of the icon atlas: uvRect selects it, texture = the icon atlas
    Glyph,         // a glyph of the SDF font atlas: uvRect selects it, texture = the font atlas
};

enum class UiFill : uint8_t { None, Horizontal, Vertical, Radial };

struct UiQuad {
    UiShape shape = UiShape::Rect;
    Vec2 center;             // pixels
    Vec2 size;               // pixels, before rotation
    float rotation = 0;      // degrees, counter-clockwise
    Color color{1, 1, 1, 1};
    float radius = 0;        // RoundedRect corner radius, pixels
    float outlineWidth = 0;  // pixels; Ring thickness, or an outline drawn inside other shapes and glyphs
    Color outlineColor{0, 0, 0, 1};
    Vec2 shadowOffset{0, 0}; // glyphs: drop shadow offset in pixels (0, 0 = none)
    Color shadowColor{0, 0, 0, 0.5f};
    TextureId texture = 0;
    Vec4 uvRect{0, 0, 1, 1};  // u0, v0 (top-left corner), u1, v1 (bottom right); v = 0 is the image's top row
    UiFill fill = UiFill::None;
    float fillAmount = 1;    // 0..1 portion shown
    bool fillFromEnd = false;  // horizontal: from the right; vertical: from the top; radial: counter-clockwise
    float sdfSoftness = 0;   // glyphs: the font atlas's distance range in pixels of the atlas (set by the font)
    float sdfEdge = 0.5f;    // glyphs: the atlas value on the outline, 0..1 (set by the font)
    Vec4 clipRect{0, 0, 0, 0};  // x0, y0, x1, y1 in pixels; all zero = no clip
};

// Draw the scene once more into a texture (a UI preview of a 3D object). The renderer owns the texture and
// keeps it while a view with this target keeps being submitted.
struct OffscreenView {
    TextureId target = 0;        // allocate with Renderer::CreateRenderTarget
    int width = 256, height = 256;
    RenderCamera camera;
    RenderEnvironment environment;
    std::vector<MeshInstance> meshes;
};

struct RenderFrame {
    RenderCamera camera;
    RenderEnvironment environment;
    std::vector<MeshInstance> meshes;
    std::vector<BlobShadow> shadows;
    std::vector<WorldQuad> worldQuads;  // after opaque meshes, alpha blended, depth tested, no depth write
    std::vector<TrailStrip> trails;
    std::vector<Billboard> billboards;
    std::vector<OffscreenView> offscreen;  // rendered first
    std::vector<UiQuad> ui;
    int widthPixels = 540;
    int heightPixels = 960;

    void Clear() {  // keeps capacities, so steady frames allocate nothing
        meshes.clear();
        shadows.clear();
        worldQuads.clear();
        trails.clear();
        billboards.clear();
        offscreen.clear();
        ui.clear();
    }
};

}  // namespace engine

#pragma once
// What every pass needs to know about the view it draws: matrices, camera axes and the environment's
// shader-ready values.
#include "platform/graphics/RenderFrame.h"

namespace engine {

struct GlesView {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    Mat4 inverseRotationProjection{1.0f};  // NDC back to world directions (the sky)
    Vec3 cameraPosition{0, 0, 0};
    Vec3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
    Vec4 frustum[6];                       // planes: dot(xyz, p) + w >= 0 inside
    int width = 1, height = 1;
    float pixelsPerUnit = 1;               // on screen, of a length across the view at depth 1
    bool flipY = false;                    // render targets: row 0 holds the picture's top
    // Environment
    Vec3 toLight{0, 1, 0};
    Vec3 lightColor{1, 1, 1};              // times intensity
    Vec3 ambientSky{0, 0, 0}, ambientGround{0, 0, 0};
    Vec3 fogColor{0, 0, 0};
    Vec4 fogPlane{0, 0, 0, -1};            // fog amount = dot(xyz, world point) + w, before clamping to [0, 1]
    const RenderEnvironment* environment = nullptr;

    // Builds everything above; flipY mirrors the picture vertically (and with it the winding).
    static GlesView Make(const RenderCamera& camera, const RenderEnvironment& environment, int width, int height,
                         bool flipY);
    bool SphereVisible(const Vec3& center, float radius) const;
};

}  // namespace engine

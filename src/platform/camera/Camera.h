#pragma once
// The camera the scene is seen through: a perspective view from its object's world pose, looking along the
// object's forward (+z) axis with its up (+y) axis up. Left-handed like the screen: x right, y up, z into the
// picture. Screen points are pixels of the window with the origin at the bottom left; their z is the
// distance in front of the camera along its forward axis, in world units.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/camera/Ray.h"
#include "platform/graphics/RenderFrame.h"

namespace engine {

// Kept for effects that ask the camera for a depth texture; the renderer draws the same either way.
enum class DepthTextureMode : uint8_t { None, Depth, DepthNormals };

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled camera
    // (creation order); nullptr when there is none.
    static Camera* main();

    float fieldOfView = 60;            // vertical, degrees, (0, 180)
    float nearClipPlane = 0.3f;        // world units, > 0
    float farClipPlane = 1000;         // world units, > nearClipPlane
    Color backgroundColor{0.55f, 0.75f, 0.95f, 1};  // behind everything when the sky is off
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    // The view covers the whole screen (Screen::width() × Screen::height() pixels).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return float(pixelWidth()) / float(pixelHeight()); }  // width / height

    // Points behind the camera come out with a negative z (and mirrored x, y), as the projection gives them.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;     // screen.z: distance in front of the camera
    Vec3 WorldToViewportPoint(const Vec3& world) const;    // x, y in [0, 1] across the view, bottom left (0, 0)
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const; // viewport.z: distance in front of the camera
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // From the camera's position through the point on the near plane (z of the argument is ignored).
    Ray ScreenPointToRay(const Vec3& screen) const;
    Ray ScreenPointToRay(const Vec2& screen) const { return ScreenPointToRay(Vec3(screen, 0)); }
    Ray ViewportPointToRay(const Vec3& viewport) const;

    Mat4 worldToCameraMatrix() const;  // left-handed view matrix
    Mat4 projectionMatrix() const;     // left-handed perspective, depth mapped to [-1, 1]

    RenderCamera ToRenderCamera() const;  // what the renderer needs of this camera this frame

private:
    // Camera space: x right, y up, z forward, from the object's world position and rotation.
    Vec3 ToCameraSpace(const Vec3& world) const;
    Vec3 FromCameraSpace(const Vec3& local) const;
    float TanHalfFov() const;
};

}  // namespace engine

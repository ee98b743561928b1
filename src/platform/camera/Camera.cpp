/*
 * Finds the main camera and converts points between world, camera, viewport and screen space. The
 * conversions meet in viewport space, where the visible area runs from 0 to 1 on both axes and z
 * holds the depth along the camera's forward axis. Screen conversions only scale by the pixel
 * size, and rays are built from the viewport conversion. Position and rotation are read from the
 * transform on each call.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/rendering/RefList.h"

namespace engine {

namespace {

// A local static is built on first use, so the list exists even for a camera constructed during
// static initialisation.
RefList<Camera>& Cameras() {
    static RefList<Camera> cameras;
    return cameras;
}

// A depth of exactly zero would divide by zero; keep its sign so that points just behind stay behind.
float SafeDepth(float z) {
    constexpr float kTiny = 1e-6f;
    if (std::fabs(z) >= kTiny) return z;
    return z < 0 ? -kTiny : kTiny;
}

}  // namespace

Camera::Camera() { Cameras().Add(this); }

Camera* Camera::main() {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    Cameras().ForEach([&](Camera& c) {
        // Inactive or disabled cameras never count, even when tagged. The first tagged one wins
        // over an earlier untagged one.
        if (!c.isActiveAndEnabled()) return;
        if (!first) first = &c;
        if (!tagged && c.CompareTag(kMainCameraTag)) tagged = &c;
    });
    return tagged ? tagged : first;
}

// At least 1, so ScreenToViewportPoint has no zero divisor before the screen has a size.
int Camera::pixelWidth() const { return std::max(1, Screen::width()); }
int Camera::pixelHeight() const { return std::max(1, Screen::height()); }

float Camera::TanHalfFov() const {
    // The tangent grows without bound towards 180 degrees and is zero at 0, which
    // WorldToViewportPoint would divide by. At 60 degrees the result is about 0.577.
    float fov = Clamp(fieldOfView, 0.01f, 179.0f);
    return std::tan(fov * 0.5f * kDeg2Rad);
}

Vec3 Camera::ToCameraSpace(const Vec3& world) const {
    // Undoes only position and rotation; the transform's scale plays no part.
    return glm::inverse(transform().rotation()) * (world - transform().position());
}

Vec3 Camera::FromCameraSpace(const Vec3& local) const {
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec3 c = ToCameraSpace(world);
    float z = SafeDepth(c.z);
    float t = TanHalfFov();
    float ndcX = c.x / (z * t * aspect());
    float ndcY = c.y / (z * t);
    // With a field of view of 90 (t = 1) and an aspect of 2, the camera-space point (10, 5, 10)
    // gives 0.5 on both axes and so the viewport point (0.75, 0.75, 10). The depth returned is the
    // true one, not the adjusted divisor, so a negative z still marks a point behind the camera.
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, c.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    float t = TanHalfFov();
    float ndcX = viewport.x * 2 - 1;
    float ndcY = viewport.y * 2 - 1;
    float z = viewport.z;
    // The reverse of WorldToViewportPoint. z is depth, not distance from the camera, and a z of 0
    // gives the camera's own position for every x and y.
    return FromCameraSpace({ndcX * z * t * aspect(), ndcY * z * t, z});
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    return {screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    return {viewport.x * float(pixelWidth()), viewport.y * float(pixelHeight()), viewport.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
    Vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vec3 origin = transform().position();
    Vec3 direction = onNear - origin;
    float length = glm::length(direction);
    // The ray starts at the camera, not on the near plane. With a near plane of 0 both points
    // coincide, and the forward axis stands in for a direction that cannot be normalised.
    return {origin, length > 0 ? direction / length : transform().forward()};
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Mat4 Camera::worldToCameraMatrix() const {
    Vec3 p = transform().position();
    Quat r = transform().rotation();
    // The left-handed form keeps depth positive in front of the camera, as ToCameraSpace does.
    return glm::lookAtLH(p, p + r * Vectors::kForward, r * Vectors::kUp);
}

Mat4 Camera::projectionMatrix() const {
    // The same limits as in TanHalfFov, so projected and picked points agree. The NO form maps
    // depth to -1..1, as OpenGL expects.
    float fov = Clamp(fieldOfView, 0.01f, 179.0f);
    return glm::perspectiveLH_NO(fov * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

RenderCamera Camera::ToRenderCamera() const {
    RenderCamera out;
    out.position = transform().position();
    out.rotation = transform().rotation();
    out.fieldOfView = fieldOfView;
    out.nearPlane = nearClipPlane;
    out.farPlane = farClipPlane;
    out.clearColor = backgroundColor;
    return out;
}

}  // namespace engine

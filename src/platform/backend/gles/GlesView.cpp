#include "platform/backend/gles/GlesView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

GlesView GlesView::Make(const RenderCamera& camera, const RenderEnvironment& environment, int width, int height,
                        bool flipY) {
    GlesView v;
    v.width = std::max(width, 1);
    v.height = std::max(height, 1);
    v.flipY = flipY;
    v.cameraPosition = camera.position;
    Quat rotation = glm::normalize(camera.rotation);
    v.cameraRight = rotation * Vec3{1, 0, 0};
    v.cameraUp = rotation * Vec3{0, 1, 0};
    v.cameraForward = rotation * Vec3{0, 0, 1};

    // Left-handed: the camera looks along its +z, and the projection keeps +z going into the screen.
    Mat4 cameraToWorld = glm::translate(Mat4(1.0f), camera.position) * glm::mat4_cast(rotation);
    v.view = glm::inverse(cameraToWorld);
    float nearPlane = std::max(camera.nearPlane, 1e-3f);
    float farPlane = std::max(camera.farPlane, nearPlane * 1.01f);
    float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad;
    v.projection = glm::perspectiveLH_NO(fov, float(v.width) / float(v.height), nearPlane, farPlane);
    v.pixelsPerUnit = float(v.height) * 0.5f / std::tan(fov * 0.5f);
    if (flipY) v.projection = glm::scale(Mat4(1.0f), Vec3{1, -1, 1}) * v.projection;
    v.viewProjection = v.projection * v.view;
    Mat4 rotationOnly = glm::inverse(glm::mat4_cast(rotation));
    v.inverseRotationProjection = glm::inverse(v.projection * rotationOnly);

    // Frustum planes from the rows of the view-projection (clip space -w <= x, y, z <= w).
    Mat4 m = glm::transpose(v.viewProjection);
    v.frustum[0] = m[3] + m[0];
    v.frustum[1] = m[3] - m[0];
    v.frustum[2] = m[3] + m[1];
    v.frustum[3] = m[3] - m[1];
    v.frustum[4] = m[3] + m[2];
    v.frustum[5] = m[3] - m[2];
    for (Vec4& plane : v.frustum) plane /= glm::length(Vec3(plane));

    Vec3 lightDirection = environment.lightDirection;
    float length = glm::length(lightDirection);
    v.toLight = length > 0 ? -lightDirection / length : Vec3{0, 1, 0};
    v.lightColor = Vec3(environment.lightColor) * environment.lightIntensity;
    v.ambientSky = Vec3(environment.ambientSky);
    v.ambientGround = Vec3(environment.ambientGround);
    v.fogColor = Vec3(environment.fogColor);
    if (environment.fogEnabled) {
        // Linear in the depth along the view: (depth - start) / (end - start).
        float scale = 1.0f / std::max(environment.fogEnd - environment.fogStart, 1e-3f);
        v.fogPlane = Vec4(v.cameraForward * scale,
                          -(glm::dot(v.cameraForward, v.cameraPosition) + environment.fogStart) * scale);
        // Past the fog's end everything is the fog colour: culling there changes no pixel and spares the
        // triangles. The far plane comes in to it (for culling only; the projection keeps its own).
        float fogEnd = std::max(environment.fogEnd, environment.fogStart);
        if (fogEnd > nearPlane && fogEnd < farPlane)
            v.frustum[5] = Vec4(-v.cameraForward, glm::dot(v.cameraForward, v.cameraPosition) + fogEnd);
    }
    v.environment = &environment;
    return v;
}

bool GlesView::SphereVisible(const Vec3& center, float radius) const {
    for (const Vec4& plane : frustum)
        if (glm::dot(Vec3(plane), center) + plane.w < -radius) return false;
    return true;
}

}  // namespace engine

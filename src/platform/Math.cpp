/*
 * Implements the scalar, vector, color and rotation helpers on top of glm. Interpolation clamps
 * through Clamp01 unless the name says otherwise, and angle wrapping goes through Repeat. Degrees
 * become radians only inside the rotation functions. Nothing is kept between calls; the one
 * running state, SmoothDamp's velocity, belongs to the caller. Euler and EulerAngles share one
 * axis order, so a change to either must be matched in the other.
 */
#include "platform/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color ColorFromHex(unsigned rgb, float alpha) {
    // 0xFF8000 gives red 1, green 128/255 (about 0.502) and blue 0.
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            alpha};
}

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Color LerpColor(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    // A descending range works too: a = 20, b = 10, v = 15 gives -5 / -10 = 0.5.
    return Clamp01((v - a) / (b - a));
}

float Remap(float v, float fromA, float fromB, float toA, float toB) {
    if (fromA == fromB) return toA;
    // Extrapolates outside the source range: 25 from 10..20 onto 0..100 gives 150.
    return toA + (v - fromA) / (fromB - fromA) * (toB - toA);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The zero-length test still matters when maxDelta is negative: it keeps the division below
    // from producing NaN.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

float Repeat(float t, float length) {
    if (length <= 0) return 0;
    // Floor rounds down, so negatives wrap upwards: t = -30, length = 360 gives -30 + 360 = 330.
    float r = t - std::floor(t / length) * length;
    // For a tiny negative t the sum can round up to length itself, which the half-open range
    // excludes.
    return r >= length ? 0.0f : r;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it wraps to 340, then becomes -20.
    float d = Repeat(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The result is not wrapped: 350 towards 10 at t = 0.5 gives 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Critically damped spring, integrated exactly for a constant target over the step (the usual
    // polynomial approximation of exp).
    smoothTime = std::max(0.0001f, smoothTime);
    // A step without time leaves velocity untouched and avoids dividing by zero below.
    if (deltaTime <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        // Here out equals target, so velocity becomes zero and the next step starts from rest.
        velocity = (out - target) / deltaTime;
    }
    return out;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime) {
    // Each axis is damped separately, with its own overshoot check.
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    float len = glm::length(axis);
    // The axis may have any length except zero, which has no direction and gives no rotation.
    if (len == 0) return kIdentityQuat;
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat Euler(float x, float y, float z) {
    // Y(y) · X(x) · Z(z) multiplied out on the half angles (riders' poses build many of these a frame).
    float hx = x * kDeg2Rad * 0.5f, hy = y * kDeg2Rad * 0.5f, hz = z * kDeg2Rad * 0.5f;
    float cx = std::cos(hx), sx = std::sin(hx);
    float cy = std::cos(hy), sy = std::sin(hy);
    float cz = std::cos(hz), sz = std::sin(hz);
    return Quat(cx * cy * cz + sx * sy * sz,   // w
                sx * cy * cz + cx * sy * sz,   // x
                cx * sy * cz - sx * cy * sz,   // y
                cx * cy * sz - sx * sy * cz);  // z
}

Quat Euler(const Vec3& d) { return Euler(d.x, d.y, d.z); }

namespace {
float Wrap360(float deg) {
    float r = Repeat(deg, 360.0f);
    // Values a hair below 360 read back as 0, so that round trips of 0 stay 0.
    if (r > 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Vec3 EulerAngles(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
    // R = Ry · Rx · Rz; row 1, column 2 is -sin(x).
    float m12 = m[2][1];
    // Rounding can push the entry just past 1, where asin would return NaN.
    float x = std::asin(Clamp(-m12, -1.0f, 1.0f));
    float y, z;
    // Beyond about 89.7° of pitch, both atan2 arguments approach zero and the angles become
    // unreliable.
    if (std::fabs(m12) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: x is ±90°, only y ± z is defined; put it all on y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Asin and atan2 return signed angles, so -30 reads back as 330.
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return kIdentityQuat;
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: any right axis will do; pick one that is stable.
        r = glm::cross(std::fabs(f.y) < 0.99f ? Vectors::kUp : Vectors::kRight, f);
    }
    r = glm::normalize(r);
    // Crossing two perpendicular unit vectors gives the true up, which may differ from the up
    // passed in.
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping the sign when the dot product is negative takes the
    // shorter arc.
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::slerp(a, bb, t));
}

Quat QuatBlend(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
    float len = glm::length(r);
    // The linear blend shortens the quaternion, so it is rescaled to unit length.
    return len > 0 ? r / len : a;
}

float Angle(const Quat& a, const Quat& b) {
    // The absolute value makes q and -q count as equal, keeping the angle within 180.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= maxDegrees || angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; a negative limit clamps to 0 and stays at
    // from.
    return Slerp(from, to, maxDegrees / angle);
}

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    glm::mat4 m = glm::mat4_cast(rotation);
    // Scaling the rotation's columns applies scale first, then rotation, then translation.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

}  // namespace engine

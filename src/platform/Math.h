#pragma once
// Math types and helpers. World: x right, y up, z forward; angles in degrees at the API. An Euler
// rotation applies z, then x, then y: Euler(x, y, z) = Y · X · Z.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in [0, 1]

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

namespace Colors {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kYellow{1, 0.92f, 0.016f, 1};
}  // namespace Colors

namespace Vectors {
inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
}  // namespace Vectors

inline const Quat kIdentityQuat{1, 0, 0, 0};

Color ColorFromHex(unsigned rgb, float alpha = 1);  // 0xRRGGBB

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);            // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped to [0, 1]
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
Color LerpColor(const Color& a, const Color& b, float t);  // t clamped to [0, 1]
float InverseLerp(float a, float b, float v);     // 0 when a == b; clamped to [0, 1]
float Remap(float v, float fromA, float fromB, float toA, float toB);  // unclamped
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Repeat(float t, float length);              // t wrapped into [0, length)
float DeltaAngle(float from, float to);           // shortest signed difference, in (-180, 180]
float LerpAngle(float a, float b, float t);       // degrees, along the shortest way

// Critically damped spring towards target; `velocity` is the caller's state between calls. smoothTime in
// seconds (about the time to reach the target), no speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime);

Quat Euler(float x, float y, float z);            // degrees, z then x then y
Quat Euler(const Vec3& degrees);
Vec3 EulerAngles(const Quat& q);                  // each angle in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
Quat LookRotation(const Vec3& forward, const Vec3& up = Vectors::kUp);  // identity for a zero forward
Quat Slerp(const Quat& a, const Quat& b, float t);       // t clamped, shortest way
Quat QuatBlend(const Quat& a, const Quat& b, float t);   // normalised linear blend, shortest way, t clamped
float Angle(const Quat& a, const Quat& b);        // degrees between two rotations, in [0, 180]
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace engine

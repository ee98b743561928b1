#include "platform/graphics/Meshes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

void MeshData::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    indices.clear();
}

namespace Meshes {
namespace {

// Newell's normal: robust for quads that are only nearly planar and for triangles alike.
Vec3 FaceNormal(const Vec3* corners, int count) {
    Vec3 n{0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const Vec3& p = corners[i];
        const Vec3& q = corners[(i + 1) % count];
        n.x += (p.y - q.y) * (p.z + q.z);
        n.y += (p.z - q.z) * (p.x + q.x);
        n.z += (p.x - q.x) * (p.y + q.y);
    }
    float len = glm::length(n);
    return len > 0 ? n / len : Vec3{0, 1, 0};
}

void AddFace(MeshData& mesh, const Vec3* corners, const Vec2* uvs, int count) {
    Vec3 n = FaceNormal(corners, count);
    uint32_t base = uint32_t(mesh.positions.size());
    for (int i = 0; i < count; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(n);
        mesh.uvs.push_back(uvs[i]);
    }
    for (int i = 1; i + 1 < count; ++i) {
        mesh.indices.push_back(base);
        mesh.indices.push_back(base + uint32_t(i));
        mesh.indices.push_back(base + uint32_t(i) + 1);
    }
}

// Adds a quad (or the triangle left when two neighbouring corners meet, as at a pole), winding it so
// that its normal agrees with `outward`. Shapes hand in a direction they know to point out of the solid,
// which keeps the winding right without working it out face by face.
void AddOriented(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud,
                 const Vec3& outward) {
    Vec3 corners[4] = {a, b, c, d};
    Vec2 uvs[4] = {ua, ub, uc, ud};
    // Drop a corner that repeats its predecessor.
    int count = 0;
    Vec3 kept[4];
    Vec2 keptUv[4];
    for (int i = 0; i < 4; ++i) {
        const Vec3& prev = corners[(i + 3) % 4];
        if (glm::length(corners[i] - prev) < 1e-6f) continue;
        kept[count] = corners[i];
        keptUv[count] = uvs[i];
        ++count;
    }
    if (count < 3) return;
    if (glm::dot(FaceNormal(kept, count), outward) < 0) {
        std::reverse(kept, kept + count);
        std::reverse(keptUv, keptUv + count);
    }
    AddFace(mesh, kept, keptUv, count);
}

// A face of a box-like solid: centre, outward normal, the face's up direction seen from outside, and
// half extents along right and up. The picture of a texture stands upright on it, unmirrored.
void AddBoxFace(MeshData& mesh, const Vec3& center, const Vec3& normal, const Vec3& up, float halfRight,
                float halfUp) {
    Vec3 right = glm::cross(normal, up);  // left-handed: right of a viewer looking along -normal
    Vec3 r = right * halfRight, u = up * halfUp;
    AddOriented(mesh, center - r + u, center + r + u, center + r - u, center - r - u,
                {0, 0}, {1, 0}, {1, 1}, {0, 1}, normal);
}

struct ProfilePoint {
    float radius;
    float y;
    float v;  // texture v, 0 at the top
};

// Sweeps a profile (ordered from the top down) around the y axis. Each band's outward direction comes
// from the profile's own slope, so the same code serves spheres, capsules, cylinders and cones.
void Lathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const ProfilePoint& top = profile[i];
        const ProfilePoint& bottom = profile[i + 1];
        float dr = bottom.radius - top.radius, dy = bottom.y - top.y;
        for (int j = 0; j < segments; ++j) {
            float u0 = float(j) / float(segments), u1 = float(j + 1) / float(segments);
            float a0 = u0 * 2 * kPi, a1 = u1 * 2 * kPi;
            Vec3 dir0{std::cos(a0), 0, std::sin(a0)}, dir1{std::cos(a1), 0, std::sin(a1)};
            Vec3 mid = glm::normalize(dir0 + dir1);
            Vec3 outward = mid * (-dy) + Vec3{0, dr, 0};
            AddOriented(mesh, dir0 * top.radius + Vec3{0, top.y, 0}, dir1 * top.radius + Vec3{0, top.y, 0},
                        dir1 * bottom.radius + Vec3{0, bottom.y, 0}, dir0 * bottom.radius + Vec3{0, bottom.y, 0},
                        {u0, top.v}, {u1, top.v}, {u1, bottom.v}, {u0, bottom.v}, outward);
        }
    }
}

// A flat disc at height y facing up (facingUp) or down, as the cap of a cylinder or cone.
void AddCap(MeshData& mesh, float y, float radius, int segments, bool facingUp) {
    Vec3 center{0, y, 0};
    Vec3 outward{0, facingUp ? 1.0f : -1.0f, 0};
    uint32_t base = uint32_t(mesh.positions.size());
    mesh.positions.push_back(center);
    mesh.uvs.push_back({0.5f, 0.5f});
    for (int j = 0; j < segments; ++j) {
        float a = float(j) / float(segments) * 2 * kPi;
        mesh.positions.push_back(center + Vec3{std::cos(a), 0, std::sin(a)} * radius);
        mesh.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)});
    }
    for (int j = 0; j <= segments; ++j) mesh.normals.push_back(outward);
    for (int j = 0; j < segments; ++j) {
        uint32_t p = base + 1 + uint32_t(j), q = base + 1 + uint32_t((j + 1) % segments);
        // Going round with increasing angle, cross(p - c, q - c) points down.
        if (facingUp) {
            mesh.indices.insert(mesh.indices.end(), {base, q, p});
        } else {
            mesh.indices.insert(mesh.indices.end(), {base, p, q});
        }
    }
}

// Points of a hemisphere of radius 0.5 centred at height centerY, from fromAngle to toAngle (radians from
// the top pole), with v running from v0 to v1.
void AppendArc(std::vector<ProfilePoint>& profile, float centerY, int bands, float fromAngle, float toAngle,
               float v0, float v1) {
    for (int i = 0; i <= bands; ++i) {
        float t = float(i) / float(bands);
        float theta = fromAngle + (toAngle - fromAngle) * t;
        profile.push_back({0.5f * std::sin(theta), centerY + 0.5f * std::cos(theta), v0 + (v1 - v0) * t});
    }
}

}  // namespace

MeshData Box() {
    MeshData mesh;
    const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    AddBoxFace(mesh, x * 0.5f, x, y, 0.5f, 0.5f);
    AddBoxFace(mesh, -x * 0.5f, -x, y, 0.5f, 0.5f);
    AddBoxFace(mesh, z * 0.5f, z, y, 0.5f, 0.5f);
    AddBoxFace(mesh, -z * 0.5f, -z, y, 0.5f, 0.5f);
    AddBoxFace(mesh, y * 0.5f, y, z, 0.5f, 0.5f);
    AddBoxFace(mesh, -y * 0.5f, -y, -z, 0.5f, 0.5f);
    return mesh;
}

MeshData Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    AppendArc(profile, 0, rings, 0, kPi, 0, 1);
    MeshData mesh;
    Lathe(mesh, profile, segments);
    return mesh;
}

MeshData Cylinder(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    Lathe(mesh, {{0.5f, 0.5f, 0}, {0.5f, -0.5f, 1}}, segments);
    AddCap(mesh, 0.5f, 0.5f, segments, true);
    AddCap(mesh, -0.5f, 0.5f, segments, false);
    return mesh;
}

MeshData Capsule(int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // v: a quarter for each hemisphere, half for the straight part (which is as long as both caps' height).
    std::vector<ProfilePoint> profile;
    AppendArc(profile, 0.5f, capRings, 0, kPi / 2, 0, 0.25f);
    AppendArc(profile, -0.5f, capRings, kPi / 2, kPi, 0.75f, 1);
    MeshData mesh;
    Lathe(mesh, profile, segments);
    return mesh;
}

MeshData Cone(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    Lathe(mesh, {{0, 0.5f, 0}, {0.5f, -0.5f, 1}}, segments);
    AddCap(mesh, -0.5f, 0.5f, segments, false);
    return mesh;
}

MeshData Plane(int subdivisionsX, int subdivisionsZ) {
    subdivisionsX = std::max(subdivisionsX, 1);
    subdivisionsZ = std::max(subdivisionsZ, 1);
    MeshData mesh;
    const Vec3 up{0, 1, 0};
    for (int iz = 0; iz < subdivisionsZ; ++iz) {
        float z0 = -0.5f + float(iz) / float(subdivisionsZ), z1 = -0.5f + float(iz + 1) / float(subdivisionsZ);
        for (int ix = 0; ix < subdivisionsX; ++ix) {
            float x0 = -0.5f + float(ix) / float(subdivisionsX), x1 = -0.5f + float(ix + 1) / float(subdivisionsX);
            // u along +x, v = 0 at the far (+z) edge: a texture reads upright when looking along +z.
            AddOriented(mesh, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {x0, 0, z0},
                        {x0 + 0.5f, 0.5f - z1}, {x1 + 0.5f, 0.5f - z1}, {x1 + 0.5f, 0.5f - z0}, {x0 + 0.5f, 0.5f - z0},
                        up);
        }
    }
    return mesh;
}

MeshData Wedge() {
    MeshData mesh;
    const float h = 0.5f;
    // Bottom and the tall back face.
    AddBoxFace(mesh, {0, -h, 0}, {0, -1, 0}, {0, 0, -1}, h, h);
    AddBoxFace(mesh, {0, 0, h}, {0, 0, 1}, {0, 1, 0}, h, h);
    // The slope, from the low front edge up to the top back edge.
    AddOriented(mesh, {-h, h, h}, {h, h, h}, {h, -h, -h}, {-h, -h, -h}, {0, 0}, {1, 0}, {1, 1}, {0, 1},
                {0, 1, -1});
    // The two triangular sides.
    for (float sx : {-h, h}) {
        AddOriented(mesh, {sx, -h, -h}, {sx, -h, h}, {sx, h, h}, {sx, h, h}, {0, 1}, {1, 1}, {1, 0}, {1, 0},
                    {sx, 0, 0});
    }
    return mesh;
}

MeshData Torus(int segments, int sides, float tubeRadius) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    tubeRadius = std::clamp(tubeRadius, 0.01f, 0.25f);
    const float ringRadius = 0.5f - tubeRadius;  // outer edge at 0.5
    MeshData mesh;
    auto point = [&](float around, float tube) {
        Vec3 dir{std::cos(around), 0, std::sin(around)};
        return dir * (ringRadius + tubeRadius * std::cos(tube)) + Vec3{0, tubeRadius * std::sin(tube), 0};
    };
    for (int j = 0; j < segments; ++j) {
        float u0 = float(j) / float(segments), u1 = float(j + 1) / float(segments);
        float a0 = u0 * 2 * kPi, a1 = u1 * 2 * kPi;
        float mid = (a0 + a1) * 0.5f;
        Vec3 tubeCenter = Vec3{std::cos(mid), 0, std::sin(mid)} * ringRadius;
        for (int i = 0; i < sides; ++i) {
            float v0 = float(i) / float(sides), v1 = float(i + 1) / float(sides);
            float t0 = v0 * 2 * kPi, t1 = v1 * 2 * kPi;
            Vec3 p00 = point(a0, t0), p10 = point(a1, t0), p11 = point(a1, t1), p01 = point(a0, t1);
            Vec3 outward = (p00 + p10 + p11 + p01) * 0.25f - tubeCenter;
            AddOriented(mesh, p00, p10, p11, p01, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, outward);
        }
    }
    return mesh;
}

void AddTriangle(MeshData& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec2& uvA, const Vec2& uvB,
                 const Vec2& uvC) {
    Vec3 corners[3] = {a, b, c};
    Vec2 uvs[3] = {uvA, uvB, uvC};
    AddFace(mesh, corners, uvs, 3);
}

void AddQuad(MeshData& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec2& uvA,
             const Vec2& uvB, const Vec2& uvC, const Vec2& uvD) {
    Vec3 corners[4] = {a, b, c, d};
    Vec2 uvs[4] = {uvA, uvB, uvC, uvD};
    AddFace(mesh, corners, uvs, 4);
}

void Append(MeshData& into, const MeshData& from, const Mat4& transform) {
    uint32_t base = uint32_t(into.positions.size());
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t i = 0; i < from.positions.size(); ++i) {
        into.positions.push_back(Vec3(transform * Vec4(from.positions[i], 1)));
        Vec3 n = i < from.normals.size() ? normalMatrix * from.normals[i] : Vec3{0, 1, 0};
        float len = glm::length(n);
        into.normals.push_back(len > 0 ? n / len : Vec3{0, 1, 0});
        into.uvs.push_back(i < from.uvs.size() ? from.uvs[i] : Vec2{0, 0});
    }
    for (size_t i = 0; i + 2 < from.indices.size(); i += 3) {
        uint32_t a = from.indices[i], b = from.indices[i + 1], c = from.indices[i + 2];
        // A mirror turns the winding inside out; swapping two corners turns it back.
        if (mirrored) std::swap(b, c);
        into.indices.insert(into.indices.end(), {base + a, base + b, base + c});
    }
}

MeshBounds ComputeBounds(const MeshData& mesh) {
    MeshBounds bounds;
    if (mesh.positions.empty()) return bounds;
    bounds.min = bounds.max = mesh.positions.front();
    for (const Vec3& p : mesh.positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

}  // namespace Meshes
}  // namespace engine

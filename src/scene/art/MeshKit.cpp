/*
 * Makes low-poly meshes from parts and stores them under text keys, with simpler forms for when
 * they are drawn small. CachedMesh runs the caller's build function once per detail level; around
 * each reduced run a scope object raises file-wide counters, and the shape functions read these to
 * lower their segment counts or swap in plainer shapes. The counters and the static maps are plain
 * shared state without locks, so builds must follow one another and scopes must end in reverse
 * order.
 */
#include "scene/art/MeshKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include <glm/gtx/quaternion.hpp>

#include "platform/graphics/SharedMeshes.h"

namespace scene::art {

using engine::MeshData;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

// Newell's method: it sums over the edges, so the corners need not be quite flat. The result
// follows the winding and is twice the area long: the square (0,0), (1,0), (1,1), (0,1) in the xy
// plane gives (0, 0, 2).
Vec3 WindingNormal(const Vec3* p, int count) {
    Vec3 n{0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const Vec3& a = p[i];
        const Vec3& b = p[(i + 1) % count];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// Adds a quad (or the triangle left when two corners meet) wound so that its face points along
// `outward`: each shape knows which way is out, which keeps the winding right without working it out
// face by face.
void AddOriented(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec3& outward) {
    Vec3 in[4] = {a, b, c, d};
    Vec3 kept[4];
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        // Drops a corner that coincides with the one before it, counting round from the last to
        // the first. A lathe strip that touches its axis has a = d, loses a and becomes a
        // triangle.
        if (glm::length(in[i] - in[(i + 3) % 4]) < 1e-6f) continue;
        kept[count++] = in[i];
    }
    if (count < 3) return;
    Vec3 n = WindingNormal(kept, count);
    if (glm::length(n) < 1e-12f) return;
    // Only the sign counts, so `outward` may have any length and be roughly aimed, as long as it
    // lies on the proper side of the face.
    if (glm::dot(n, outward) < 0) std::reverse(kept, kept + count);
    if (count == 3) engine::Meshes::AddTriangle(mesh, kept[0], kept[1], kept[2]);
    else engine::Meshes::AddQuad(mesh, kept[0], kept[1], kept[2], kept[3]);
}

void AddTriangleOriented(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, const Vec3& outward) {
    AddOriented(mesh, a, b, c, c, outward);
}

// A convex polygon as a fan, facing `outward`.
void AddPolygon(MeshData& mesh, const std::vector<Vec3>& points, const Vec3& outward) {
    for (size_t i = 1; i + 1 < points.size(); ++i) AddTriangleOriented(mesh, points[0], points[i], points[i + 1], outward);
}

Vec3 LathePoint(Axis axis, float along, float radius, float angle) {
    float c = std::cos(angle) * radius, s = std::sin(angle) * radius;
    switch (axis) {
        case Axis::X: return {along, s, c};
        case Axis::Y: return {c, along, s};
        case Axis::Z: return {c, s, along};
    }
    return {};
}

Vec3 AxisVector(Axis axis) {
    switch (axis) {
        case Axis::X: return {1, 0, 0};
        case Axis::Y: return {0, 1, 0};
        case Axis::Z: return {0, 0, 1};
    }
    return {0, 1, 0};
}

uint32_t HashPoint(const Vec3& p, uint32_t seed) {
    // Rounded so that the copies of one corner on neighbouring faces move together.
    auto q = [](float v) { return uint32_t(int32_t(std::lround(v * 1000.0f))); };
    uint32_t h = seed * 0x9E3779B1u;
    for (uint32_t v : {q(p.x), q(p.y), q(p.z)}) {
        h ^= v + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
    }
    return h;
}

float HashUnit(uint32_t h) { return float(h & 0xFFFFFF) / float(0xFFFFFF); }

}  // namespace

namespace shapes {

// Turns an outline of (position along the axis, radius) points about the axis. The order of the
// points decides which side is out: an edge going up the axis at constant radius faces away from
// it, so an open profile runs from the low end to the high end.
MeshData Lathe(const std::vector<Vec2>& profile, int segments, Axis axis, bool closedLoop, float fromDegrees,
               float toDegrees) {
    MeshData mesh;
    if (profile.size() < 2) return mesh;
    segments = std::max(CoarseShapes::Segments(segments), 3);
    const float from = fromDegrees * engine::kDeg2Rad, to = toDegrees * engine::kDeg2Rad;
    const bool full = std::fabs(toDegrees - fromDegrees) >= 359.99f;
    const Vec3 along = AxisVector(axis);
    size_t edges = closedLoop ? profile.size() : profile.size() - 1;
    for (int s = 0; s < segments; ++s) {
        float a0 = from + (to - from) * float(s) / float(segments);
        float a1 = from + (to - from) * float(s + 1) / float(segments);
        Vec3 radial = glm::normalize(LathePoint(axis, 0, 1, 0.5f * (a0 + a1)));
        for (size_t i = 0; i < edges; ++i) {
            const Vec2& p = profile[i];
            const Vec2& q = profile[(i + 1) % profile.size()];
            // The outward normal of the outline, turned into the segment's plane.
            Vec2 d = q - p;
            Vec3 outward = along * (-d.y) + radial * d.x;
            AddOriented(mesh, LathePoint(axis, p.x, p.y, a0), LathePoint(axis, q.x, q.y, a0),
                        LathePoint(axis, q.x, q.y, a1), LathePoint(axis, p.x, p.y, a1), outward);
        }
    }
    // An open profile has no enclosed section to cap. The cap is a fan, so the section has to be
    // convex.
    if (!full && closedLoop) {
        for (float angle : {from, to}) {
            std::vector<Vec3> cap;
            for (const Vec2& p : profile) cap.push_back(LathePoint(axis, p.x, p.y, angle));
            // The cap faces away from the sweep: backwards at its start, onwards at its end.
            Vec3 tangent = glm::normalize(LathePoint(axis, 0, 1, angle + 0.01f) - LathePoint(axis, 0, 1, angle));
            AddPolygon(mesh, cap, angle == from ? -tangent : tangent);
        }
    }
    return mesh;
}

// A unit cube with its edges cut off. The bevel is a fraction of the side, so stretching the block
// stretches its bevel along each axis too.
MeshData BeveledBox(float bevel) {
    if (CoarseShapes::active()) return engine::Meshes::Box();
    MeshData mesh;
    // Keeps h between 0.01 and 0.49, so neither the faces nor the strips shrink to nothing.
    bevel = std::clamp(bevel, 0.01f, 0.49f);
    const float o = 0.5f, h = 0.5f - bevel;
    // Faces: six inset squares.
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 corner[4];
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                corner[k][axis] = s * o;
                corner[k][u] = su[k] * h;
                corner[k][v] = sv[k] * h;
            }
            Vec3 n{0, 0, 0};
            n[axis] = s;
            AddOriented(mesh, corner[0], corner[1], corner[2], corner[3], n);
        }
    }
    // Edges: twelve slanted strips between two faces.
    for (int i = 0; i < 3; ++i) {
        // i and j are the axes of the two faces that meet, t runs along their edge. With a bevel
        // of 0.2, i = 0, j = 1 and both signs positive, the strip goes from (0.5, 0.3) to (0.3,
        // 0.5) in xy and faces (1, 1, 0).
        int j = (i + 1) % 3, t = (i + 2) % 3;
        for (float si : {-1.0f, 1.0f}) {
            for (float sj : {-1.0f, 1.0f}) {
                Vec3 a, b, c, d;
                a[i] = si * o, a[j] = sj * h, a[t] = -h;
                b[i] = si * o, b[j] = sj * h, b[t] = h;
                c[i] = si * h, c[j] = sj * o, c[t] = h;
                d[i] = si * h, d[j] = sj * o, d[t] = -h;
                Vec3 n{0, 0, 0};
                n[i] = si, n[j] = sj;
                AddOriented(mesh, a, b, c, d, n);
            }
        }
    }
    // Corners: eight triangles.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                AddTriangleOriented(mesh, {sx * o, sy * h, sz * h}, {sx * h, sy * o, sz * h}, {sx * h, sy * h, sz * o},
                                    {sx, sy, sz});
    return mesh;
}

// Extrudes an xy outline along z, centred on z = 0. Corners may run either way round, but the
// outline must be convex: the ends are fans and the sides judge outwards from the centre.
MeshData Prism(const std::vector<Vec2>& outline, float depth) {
    MeshData mesh;
    if (outline.size() < 3) return mesh;
    Vec2 centre{0, 0};
    for (const Vec2& p : outline) centre += p;
    centre /= float(outline.size());
    const float z = depth * 0.5f;
    std::vector<Vec3> front, back;
    for (const Vec2& p : outline) {
        front.push_back({p.x, p.y, -z});
        back.push_back({p.x, p.y, z});
    }
    AddPolygon(mesh, front, {0, 0, -1});
    AddPolygon(mesh, back, {0, 0, 1});
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2& p = outline[i];
        const Vec2& q = outline[(i + 1) % outline.size()];
        Vec2 mid = 0.5f * (p + q) - centre;
        AddOriented(mesh, {p.x, p.y, -z}, {q.x, q.y, -z}, {q.x, q.y, z}, {p.x, p.y, z}, {mid.x, mid.y, 0});
    }
    return mesh;
}

MeshData SideProfile(const std::vector<Vec2>& outline, float width) {
    MeshData flat = Prism(outline, width);
    // Prism's x/y/z become z/y/x: a mirror, which Append turns back outwards.
    engine::Mat4 swap(0.0f);
    swap[0][2] = 1;  // x -> z
    swap[1][1] = 1;  // y -> y
    swap[2][0] = 1;  // z -> x
    swap[3][3] = 1;
    MeshData out;
    engine::Meshes::Append(out, flat, swap);
    return out;
}

// Moves the corners of a ball in or out by a hash of their own position, so faces sharing a corner
// stay joined without a list of shared corners.
MeshData Rock(uint32_t seed, float roughness) {
    MeshData ball = CoarseShapes::active() ? engine::Meshes::Sphere(5, 4) : engine::Meshes::Sphere(7, 5);
    MeshData mesh;
    auto bump = [&](const Vec3& p) {
        uint32_t h = HashPoint(p, seed);
        float k = 1.0f + roughness * (2.0f * HashUnit(h) - 1.0f);
        // A rock sits flatter than a ball.
        Vec3 q = p * k;
        q.y *= 0.75f;
        return q;
    };
    for (size_t i = 0; i + 2 < ball.indices.size(); i += 3) {
        Vec3 a = bump(ball.positions[ball.indices[i]]);
        Vec3 b = bump(ball.positions[ball.indices[i + 1]]);
        Vec3 c = bump(ball.positions[ball.indices[i + 2]]);
        // The triangle's middle, seen from the origin, serves as the outward direction; that needs
        // a roughness below 1, or corners could pass through the centre.
        AddTriangleOriented(mesh, a, b, c, (a + b + c) / 3.0f);
    }
    return mesh;
}

}  // namespace shapes

namespace {

// Depths rather than flags, so that a nested scope of the same kind can end without switching the
// outer one off.
int coarseDepth = 0;
int farDepth = 0;
int tinyDepth = 0;
bool kitBlocksAsBoxes = false;

}  // namespace

CoarseShapes::CoarseShapes(bool blocksAsBoxes) : outerBoxes_(kitBlocksAsBoxes) {
    ++coarseDepth;
    kitBlocksAsBoxes = kitBlocksAsBoxes || blocksAsBoxes;
}
CoarseShapes::~CoarseShapes() {
    --coarseDepth;
    kitBlocksAsBoxes = outerBoxes_;
}
bool CoarseShapes::active() { return coarseDepth > 0; }
// Also asks for coarseDepth, so setting that one counter to 0, as Block does, switches off all
// three levels.
bool CoarseShapes::far() { return farDepth > 0 && coarseDepth > 0; }
bool CoarseShapes::tiny() { return tinyDepth > 0 && far(); }
// Thins a round shape but leaves small counts alone: 16 segments become 8 coarse and 6 far, 8
// become 6 and 4, while 4 stays 4.
int CoarseShapes::Segments(int segments) {
    if (far()) return segments > 4 ? std::max(4, (segments + 2) / 3) : segments;
    return active() && segments > 6 ? std::max(6, (segments + 1) / 2) : segments;
}

// Holds a coarse scope as a member, so a far scope is also a coarse one; TinyShapes holds a far
// one in the same way, with blocks as boxes.
FarShapes::FarShapes(bool blocksAsBoxes) : coarse_(blocksAsBoxes) { ++farDepth; }
FarShapes::~FarShapes() { --farDepth; }

TinyShapes::TinyShapes() : far_(true) { ++tinyDepth; }
TinyShapes::~TinyShapes() { --tinyDepth; }

namespace {

// Builds a shape at its first use and keeps it. The key must name whatever changes the result,
// since a later `build` under the same key is ignored. The reference stays valid as the map grows,
// because std::map does not move its entries.
const MeshData& UnitShape(const std::string& key, const std::function<MeshData()>& build) {
    static std::map<std::string, MeshData> shapes;
    auto it = shapes.find(key);
    if (it == shapes.end()) it = shapes.emplace(key, build()).first;
    return it->second;
}

}  // namespace

MeshKit& MeshKit::Add(const MeshData& shape, const Vec3& position, const Vec3& size, const Quat& rotation) {
    engine::Meshes::Append(mesh_, shape, engine::TRS(position, rotation, size));
    return *this;
}

MeshKit& MeshKit::Box(const Vec3& position, const Vec3& size, const Quat& rotation) {
    return Add(UnitShape("box", [] { return engine::Meshes::Box(); }), position, size, rotation);
}

MeshKit& MeshKit::Block(const Vec3& position, const Vec3& size, const Quat& rotation, float bevel) {
    if (CoarseShapes::active() && kitBlocksAsBoxes) return Box(position, size, rotation);
    // Kept chamfered when coarse: the bevels' light is what shapes hair and helmets even when small.
    const int outerDepth = std::exchange(coarseDepth, 0);
    // BeveledBox returns a plain box while a coarse scope is active. Without the zeroed depth,
    // that box could be stored under the bevel's key and then serve full-detail blocks as well.
    const MeshData& block = UnitShape(MeshKey("shape", "bevel", {bevel}), [bevel] { return shapes::BeveledBox(bevel); });
    coarseDepth = outerDepth;
    return Add(block, position, size, rotation);
}

MeshKit& MeshKit::Cylinder(const Vec3& position, const Vec3& size, const Quat& rotation, int segments) {
    // Reduced before the key is made, so 16 segments seen coarse are stored as "shape/cylinder/8"
    // and do not replace the full shape.
    segments = CoarseShapes::Segments(segments);
    return Add(UnitShape(MeshKey("shape", "cylinder", {float(segments)}),
                         [segments] { return engine::Meshes::Cylinder(segments); }),
               position, size, rotation);
}

MeshKit& MeshKit::Sphere(const Vec3& position, const Vec3& size, const Quat& rotation, int segments, int rings) {
    segments = CoarseShapes::Segments(segments);
    if (CoarseShapes::active()) rings = std::min(rings, CoarseShapes::tiny() ? 2 : CoarseShapes::far() ? 3 : 4);
    return Add(UnitShape(MeshKey("shape", "sphere", {float(segments), float(rings)}),
                         [=] { return engine::Meshes::Sphere(segments, rings); }),
               position, size, rotation);
}

MeshKit& MeshKit::Cone(const Vec3& position, const Vec3& size, const Quat& rotation, int segments) {
    segments = CoarseShapes::Segments(segments);
    return Add(UnitShape(MeshKey("shape", "cone", {float(segments)}), [segments] { return engine::Meshes::Cone(segments); }),
               position, size, rotation);
}

MeshKit& MeshKit::Rod(const Vec3& a, const Vec3& b, float radius, int segments) {
    Vec3 d = b - a;
    float length = glm::length(d);
    // A rod without length has no direction to divide out, and a thin one is left out altogether
    // in the far form.
    if (length < 1e-5f || (CoarseShapes::far() && radius < kFarThinRod)) return *this;
    // Seen small, a rod is a few pixels thick: a square bar, and from far off a three-sided one.
    if (CoarseShapes::active()) segments = std::min(segments, CoarseShapes::far() ? 3 : 4);
    return Cylinder(0.5f * (a + b), {radius * 2, length, radius * 2}, RotationFromUp(d / length), segments);
}

MeshKit& MeshKit::Strut(const Vec3& a, const Vec3& b, float radius, int segments) {
    if (!CoarseShapes::active()) return Rod(a, b, radius, segments);
    Vec3 d = b - a;
    float length = glm::length(d);
    if (length < 1e-5f || (CoarseShapes::far() && radius < kFarThinRod)) return *this;
    segments = std::min(segments, CoarseShapes::far() ? 3 : 4);
    // The same bar as Rod's, less its caps: a profile along y at the radius, turned.
    const MeshData tube = shapes::Lathe({{-0.5f, 1}, {0.5f, 1}}, segments, Axis::Y);
    return Add(tube, 0.5f * (a + b), {radius, length, radius}, RotationFromUp(d / length));
}

// A single face looking along +z before the rotation, with no back; size.z is ignored.
MeshKit& MeshKit::Panel(const Vec3& position, const Vec3& size, const Quat& rotation) {
    const MeshData& panel = UnitShape("panel", [] {
        MeshData mesh;
        AddOriented(mesh, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, 1});
        return mesh;
    });
    return Add(panel, position, {size.x, size.y, 1}, rotation);
}

std::string MeshKey(std::string_view family, std::string_view part, std::initializer_list<float> sizes) {
    std::string key;
    key.append(family).append("/").append(part);
    for (float size : sizes) {
        char text[24];
        // %g keeps six digits, so sizes that differ further down share a key. MeshKey("line",
        // "banner", {12}) gives "line/banner/12".
        std::snprintf(text, sizeof text, "/%g", double(size));
        key += text;
    }
    return key;
}

// Returns the mesh stored under the key, or builds it with its smaller forms. The first call
// decides: later ones ignore `build` and `sizes`. `build` runs three or four times, so it has to
// describe the same model at each run and leave nothing behind.
engine::MeshId CachedMesh(const std::string& key, const std::function<MeshData()>& build, const FormSizes& sizes) {
    static std::map<std::string, engine::MeshId> ids;
    auto it = ids.find(key);
    if (it != ids.end()) return it->second;
    // Built at full detail even when asked for from inside a coarse build: the cache keeps one form per key.
    const int outerDepth = std::exchange(coarseDepth, 0);
    const int outerFar = std::exchange(farDepth, 0);
    const int outerTiny = std::exchange(tinyDepth, 0);
    const bool outerBoxes = std::exchange(kitBlocksAsBoxes, false);
    MeshData data = build();
    MeshData coarse, far, tiny;
    {
        CoarseShapes distant(sizes.coarseBlocksAsBoxes);
        coarse = build();
    }
    {
        FarShapes distant(sizes.coarseBlocksAsBoxes);
        far = build();
    }
    if (sizes.tinyBelow > 0) {
        TinyShapes distant;
        tiny = build();
    }
    coarseDepth = outerDepth;
    farDepth = outerFar;
    tinyDepth = outerTiny;
    kitBlocksAsBoxes = outerBoxes;
    engine::MeshLibrary& library = engine::SharedMeshes();
    engine::MeshId id = data.positions.empty() ? 0 : library.Add(std::move(data), key);
    // An empty mesh is remembered as 0 too, so it is not built again at the next request.
    ids.emplace(key, id);
    if (!id) return id;
    // Each smaller form is kept only when it saves a fifth of the triangles of the one it stands in for.
    auto clearlyFewer = [](const MeshData& form, size_t than) {
        // Strict, in whole numbers: against 100 triangles a form of 79 passes (395 < 400) and one
        // of 80 does not.
        return !form.positions.empty() && form.TriangleCount() * 5 < than * 4;
    };
    // The end of the chain full, coarse, far, tiny. A form that is not kept is skipped, so far may
    // hang directly on full and is then measured against it.
    engine::MeshId last = id;
    if (clearlyFewer(coarse, library.Find(id)->TriangleCount())) {
        if (engine::MeshId distant = library.Add(std::move(coarse), key + "/distant")) {
            library.SetDistantForm(id, distant, sizes.coarseBelow);
            last = distant;
        }
    }
    const float farBelow = sizes.farBelow > 0 ? sizes.farBelow : sizes.coarseBelow * kFarFraction;
    auto kept = [&](const MeshData& form) {
        // keepFar waives the saving and takes a form that has any geometry.
        return sizes.keepFar ? !form.positions.empty() : clearlyFewer(form, library.Find(last)->TriangleCount());
    };
    if (kept(far)) {
        if (engine::MeshId distant = library.Add(std::move(far), key + "/far")) {
            library.SetDistantForm(last, distant, farBelow);
            last = distant;
        }
    }
    // The limit is capped at farBelow so that tiny does not take over before far: 12 against a
    // farBelow of 8 becomes 8.
    if (sizes.tinyBelow > 0 && kept(tiny))
        library.SetDistantForm(last, library.Add(std::move(tiny), key + "/tiny"), std::min(sizes.tinyBelow, farBelow));
    if (sizes.hiddenBelow > 0) library.SetHiddenBelow(id, sizes.hiddenBelow);
    return id;
}

// Scales the whole's limit by the ratio of the bounding radii, so a small part gets a smaller
// limit: with wholeBelow 10, radii of 0.5 and 2 give 2.5 times the margin. The floor avoids
// dividing by zero.
float HiddenSizeWithin(engine::MeshId part, engine::MeshId whole, float wholeBelow) {
    if (!part || !whole) return 0;
    const engine::MeshLibrary& library = engine::SharedMeshes();
    const float ratio = library.BoundingRadius(part) / std::max(library.BoundingRadius(whole), 1e-3f);
    return wholeBelow * ratio * kJoinedPartHideMargin;
}

void HideWithin(engine::MeshId part, engine::MeshId whole, float wholeBelow) {
    if (part && whole) engine::SharedMeshes().SetHiddenBelow(part, HiddenSizeWithin(part, whole, wholeBelow));
}

// The key holds the count asked for and not the reduced one, because the callback applies Segments
// itself at each detail level.
engine::MeshId LowPolyCylinder(int segments) {
    return CachedMesh(MeshKey("shape", "cylinder", {float(segments)}),
                      [segments] { return engine::Meshes::Cylinder(CoarseShapes::Segments(segments)); });
}

engine::MeshId LowPolySphere(int segments, int rings) {
    return CachedMesh(MeshKey("shape", "sphere", {float(segments), float(rings)}),
                      [=] {
                          if (!CoarseShapes::active()) return engine::Meshes::Sphere(segments, rings);
                          return engine::Meshes::Sphere(CoarseShapes::Segments(segments),
                                                        std::min(rings, CoarseShapes::far() ? 3 : 4));
                      });
}

engine::MeshId LowPolyCone(int segments) {
    return CachedMesh(MeshKey("shape", "cone", {float(segments)}),
                      [segments] { return engine::Meshes::Cone(CoarseShapes::Segments(segments)); });
}

namespace {

// A lone block is a small thing: its bevel is lost sooner than a model's round parts.
constexpr float kLoneBlockCoarseBelowPixels = 10;

engine::MeshId LoneBlock(const std::string& key, float bevel) {
    const engine::MeshId id = CachedMesh(key, [bevel] { return shapes::BeveledBox(bevel); }, {.coarseBelow = kLoneBlockCoarseBelowPixels});
    // Seen small it is a plain box, the library's own, so that lone blocks of every bevel draw in one batch.
    if (id) engine::SharedMeshes().SetDistantForm(id, engine::MeshLibrary::kBox, kLoneBlockCoarseBelowPixels);
    return id;
}

}  // namespace

engine::MeshId BeveledBoxMesh(float bevel) { return LoneBlock(MeshKey("shape", "bevel", {bevel}), bevel); }

// `part` replaces "bevel" in the key and so gets a mesh id of its own; a limit set on it, as by
// HideWithin, then leaves other blocks alone.
engine::MeshId BeveledBoxMesh(std::string_view part, float bevel) { return LoneBlock(MeshKey("shape", part, {bevel}), bevel); }

// The shortest turn from +y to `direction`; the spin about the direction itself is not chosen.
// glm::rotation expects unit vectors, hence the division, and a zero direction yields no turn.
Quat RotationFromUp(const Vec3& direction) {
    float len = glm::length(direction);
    if (len < 1e-6f) return engine::kIdentityQuat;
    return glm::rotation(Vec3(0, 1, 0), direction / len);
}

}  // namespace scene::art

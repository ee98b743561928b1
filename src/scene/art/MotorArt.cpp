#include "scene/art/MotorArt.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/Engine.h"
#include "platform/graphics/SharedMeshes.h"
#include "platform/rendering/SpriteRenderer.h"
#include "scene/art/ArtMaterials.h"
#include "scene/art/ArtParts.h"
#include "scene/art/Hover.h"
#include "scene/art/MeshKit.h"
#include "scene/art/RiderArt.h"

namespace scene::art {

using engine::Color;
using engine::Euler;
using engine::kIdentityQuat;
using engine::MeshData;
using engine::MeshId;
using engine::Quat;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

// The colour groups of a bike's parts; each group of a part becomes one merged mesh.
enum Slot { kPaint, kDark, kChrome, kSeat, kAccent, kLamp, kTail, kGlass, kSlotCount };
const char* const kSlotNames[kSlotCount] = {"paint", "dark", "chrome", "seat", "accent", "lamp", "tail", "glass"};

enum class Tread : uint8_t { Road, Knobby, Fat, Small };

struct Kits {
    std::array<MeshKit, kSlotCount> body;
    std::array<MeshKit, kSlotCount> bars;  // in the bars' frame: upright, origin at the steering pivot
};

struct MotorDesign {
    const char* name;
    unsigned paint, accent, rim;
    float frontRadius, rearRadius;
    float frontWidth, rearWidth;
    Tread frontTread, rearTread;
    float frontZ, rearZ;        // axles
    Vec3 steerPivot;            // top of the fork
    float rake;                 // degrees the steering axis leans back
    Vec3 seat;                  // top of the seat under the rider's hips
    Vec3 exhaust;               // outlet of the pipe
    void (*build)(Kits&, const MotorDesign&);
};

Quat AlongX() { return Euler(0, 0, 90); }  // a y-axis shape laid across the bike
Quat AlongZ() { return Euler(90, 0, 0); }  // a y-axis shape laid along the bike

// A band round a wheel (fenders): `from`..`to` degrees about x measured from the front over the top.
MeshData FenderArc(float innerRadius, float thickness, float width, float from, float to) {
    std::vector<Vec2> loop = {{-width / 2, innerRadius},
                              {-width / 2, innerRadius + thickness},
                              {width / 2, innerRadius + thickness},
                              {width / 2, innerRadius}};
    // A fender spans a third of the wheel at most: eight facets close up, four seen small, three far off. In
    // the crowd it is its outer band alone: the underside and the end caps only show from below, and its
    // edges are thinner than a pixel.
    const int segments = CoarseShapes::far() ? 3 : CoarseShapes::active() ? 4 : 8;
    if (CoarseShapes::tiny()) return shapes::Lathe({loop[1], loop[2]}, segments, Axis::X, false, from, to);
    return shapes::Lathe(loop, segments, Axis::X, true, from, to);
}

// Lamps, tail lights and windscreens: chamfered blocks close up. Seen small, only their faces show: a flat
// panel on the lit face (`front`: +z, else -z), or on both faces for a screen seen through.
enum class LensFace : uint8_t { Front, Back, Both };

void Lens(MeshKit& kit, const Vec3& at, const Vec3& size, const Quat& rotation, LensFace face, float bevel = 0.3f) {
    if (!CoarseShapes::active()) {
        kit.Block(at, size, rotation, bevel);
        return;
    }
    const Vec3 out = rotation * Vec3(0, 0, size.z * 0.5f);
    if (face != LensFace::Back) kit.Panel(at + out, size, rotation);
    if (face != LensFace::Front) kit.Panel(at - out, size, rotation * Euler(0, 180, 0));
}

// A round can along z (tanks, silencers, lamps): radius by the profile.
MeshData Can(float length, float radius, float taperBack = 1, float taperFront = 1, int segments = 10) {
    if (CoarseShapes::tiny())  // a plain can: its rounded ends are a pixel
        return shapes::Lathe({{-length / 2, 0}, {-length / 2, radius * taperBack}, {length / 2, radius * taperFront}, {length / 2, 0}},
                             segments, Axis::Z);
    std::vector<Vec2> profile = {{-length / 2, 0},
                                 {-length / 2, radius * taperBack * 0.8f},
                                 {-length / 2 + length * 0.15f, radius * taperBack},
                                 {length / 2 - length * 0.15f, radius * taperFront},
                                 {length / 2, radius * taperFront * 0.8f},
                                 {length / 2, 0}};
    return shapes::Lathe(profile, segments, Axis::Z);
}

// A teardrop tank along z, fattest a third of the way back.
MeshData Teardrop(float length, float radius) {
    if (CoarseShapes::tiny())  // in the crowd: a blunt spindle, fattest at the same place
        return shapes::Lathe({{-length / 2, 0}, {-length * 0.25f, radius}, {length * 0.1f, radius * 0.92f}, {length / 2, 0}}, 10,
                             Axis::Z);
    std::vector<Vec2> profile = {{-length / 2, 0},
                                 {-length * 0.45f, radius * 0.7f},
                                 {-length * 0.25f, radius},
                                 {length * 0.1f, radius * 0.92f},
                                 {length * 0.35f, radius * 0.6f},
                                 {length / 2, 0}};
    return shapes::Lathe(profile, 10, Axis::Z);
}

// A round lamp facing +z, `depth` thick: seen small, its lit face alone.
void LampDisc(MeshKit& kit, const Vec3& at, float diameter, float depth) {
    if (!CoarseShapes::active()) {
        kit.Cylinder(at, {diameter, depth, diameter}, AlongZ(), 12);
        return;
    }
    kit.Add(shapes::Lathe({{depth / 2, diameter / 2}, {depth / 2, 0}}, 6, Axis::Z), at);
}

// Both sides of the bike: calls place(+1) and place(-1).
template <typename F>
void Mirror(F place) {
    place(1.0f);
    place(-1.0f);
}

// ----------------------------------------------------------------------------------------------- styles

void BuildSport(Kits& k, const MotorDesign& s) {
    auto& b = k.body;
    // The fairing wraps the engine and rises into the tank; the tail climbs behind the seat.
    b[kPaint].Add(shapes::SideProfile({{-0.15f, 0.42f}, {0.45f, 0.36f}, {0.78f, 0.52f}, {0.82f, 0.74f},
                                       {0.56f, 0.93f}, {0.25f, 0.95f}, {-0.15f, 0.82f}},
                                      0.46f),
                  {0, 0, 0});
    b[kPaint].Add(shapes::SideProfile({{-0.12f, 0.70f}, {-0.12f, 0.84f}, {-0.80f, 1.00f}, {-0.94f, 0.96f}, {-0.70f, 0.68f}},
                                      0.34f),
                  {0, 0, 0});
    // In the crowd, seen from behind, the front fender hides behind the fairing.
    if (!CoarseShapes::tiny()) b[kPaint].Add(FenderArc(s.frontRadius + 0.03f, 0.04f, 0.18f, 20, 130), {0, s.frontRadius, s.frontZ});
    // A racing stripe along each flank, and a white number disc on the tail.
    b[kAccent].Add(shapes::SideProfile({{-0.1f, 0.58f}, {0.62f, 0.52f}, {0.72f, 0.62f}, {-0.1f, 0.68f}}, 0.475f), {0, 0, 0});
    b[kAccent].Add(shapes::SideProfile({{-0.7f, 0.80f}, {-0.3f, 0.78f}, {-0.3f, 0.84f}, {-0.72f, 0.92f}}, 0.35f), {0, 0, 0});
    // Engine, frame and swingarm.
    b[kDark].Block({0, 0.40f, 0.02f}, {0.34f, 0.28f, 0.52f});
    // The swingarm and the subframe: in the crowd, hidden by the rear wheel and the tail.
    const bool crowd = CoarseShapes::tiny();
    Mirror([&](float x) {
        if (!crowd) b[kDark].Strut({x * 0.11f, 0.40f, -0.12f}, {x * 0.11f, s.rearRadius, s.rearZ}, 0.035f);
        b[kDark].Strut({x * 0.12f, 0.66f, -0.14f}, {x * 0.22f, 0.66f, -0.14f}, 0.025f);  // foot pegs
        // The fork: in the crowd, seen from behind, hidden by the fairing.
        if (!crowd)
            b[kAccent].Strut({x * 0.085f, s.frontRadius, s.frontZ}, {x * 0.085f, s.steerPivot.y - 0.02f, s.steerPivot.z + 0.02f},
                           0.035f);
    });
    if (!crowd) b[kDark].Strut({0, 0.72f, -0.15f}, {0, 0.86f, -0.75f}, 0.04f);  // subframe under the tail
    b[kSeat].Block({0, 0.83f, -0.33f}, {0.32f, 0.08f, 0.44f}, kIdentityQuat, 0.3f);
    // Silencer under the tail on the right.
    b[kChrome].Add(Can(0.42f, 0.075f, 1.1f, 0.8f), {0.2f, 0.58f, -0.56f}, {1, 1, 1}, Euler(-12, 0, 0));
    if (!crowd) {
        b[kChrome].Strut({0.14f, 0.32f, 0.1f}, {0.2f, 0.52f, -0.38f}, 0.035f);
        b[kChrome].Cylinder({-0.1f, s.frontRadius, s.frontZ}, {0.3f, 0.02f, 0.3f}, AlongX(), 12);  // brake disc
    }
    Lens(b[kLamp], {0.09f, 0.68f, 0.80f}, {0.11f, 0.07f, 0.05f}, kIdentityQuat, LensFace::Front);
    Lens(b[kLamp], {-0.09f, 0.68f, 0.80f}, {0.11f, 0.07f, 0.05f}, kIdentityQuat, LensFace::Front);
    Lens(b[kTail], {0, 0.97f, -0.93f}, {0.16f, 0.05f, 0.04f}, kIdentityQuat, LensFace::Back);
    Lens(b[kGlass], {0, 0.99f, 0.66f}, {0.34f, 0.2f, 0.03f}, Euler(-55, 0, 0), LensFace::Both);
    // Clip-on bars behind the top of the fork, sweeping back to the grips.
    auto& h = k.bars;
    // In the crowd, seen from behind, the clamp and the dash are hidden by the rider leaning over them.
    if (!crowd) h[kDark].Block({0, 0, 0}, {0.26f, 0.05f, 0.12f});
    if (!crowd) h[kDark].Block({0, 0.03f, -0.1f}, {0.14f, 0.07f, 0.08f}, Euler(-20, 0, 0));  // dash
    Mirror([&](float x) {
        h[kDark].Strut({x * 0.09f, 0, 0}, {x * 0.2f, 0.08f, -0.26f}, 0.025f);
        h[kSeat].Strut({x * 0.19f, 0.08f, -0.26f}, {x * 0.31f, 0.08f, -0.28f}, 0.035f);
        // Mirrors on thin stalks; far off the stalks are gone, and the heads with them.
        h[kDark].Strut({x * 0.12f, 0.05f, -0.08f}, {x * 0.24f, 0.14f, 0.02f}, 0.012f);
        if (!CoarseShapes::far()) h[kPaint].Block({x * 0.26f, 0.15f, 0.03f}, {0.1f, 0.06f, 0.03f}, kIdentityQuat, 0.3f);
    });
}

void BuildChopper(Kits& k, const MotorDesign& s) {
    auto& b = k.body;
    b[kPaint].Add(Teardrop(0.52f, 0.16f), {0, 0.86f, 0.28f}, {1, 0.85f, 1}, Euler(-6, 0, 0));
    b[kPaint].Add(FenderArc(s.rearRadius + 0.03f, 0.035f, s.rearWidth + 0.03f, 75, 165), {0, s.rearRadius, s.rearZ});
    b[kPaint].Add(FenderArc(s.frontRadius + 0.03f, 0.03f, 0.14f, 40, 120), {0, s.frontRadius, s.frontZ});
    // Frame: backbone, down tube, cradle.
    b[kDark].Strut({0, s.steerPivot.y - 0.06f, s.steerPivot.z - 0.02f}, {0, 0.74f, -0.2f}, 0.04f);
    b[kDark].Strut({0, s.steerPivot.y - 0.1f, s.steerPivot.z - 0.04f}, {0, 0.28f, 0.26f}, 0.04f);
    // In the crowd the cradle under the engine, the lower stays and the lower pipe are lost behind the engine,
    // the rear wheel and the upper pipe; the pillion behind the rider.
    const bool crowd = CoarseShapes::tiny();
    if (!crowd) b[kDark].Strut({0, 0.28f, 0.26f}, {0, 0.3f, -0.28f}, 0.04f);
    Mirror([&](float x) {
        b[kDark].Strut({x * 0.1f, 0.62f, -0.22f}, {x * 0.12f, s.rearRadius, s.rearZ}, 0.03f);
        if (!crowd) b[kDark].Strut({x * 0.1f, 0.3f, -0.25f}, {x * 0.12f, s.rearRadius, s.rearZ}, 0.03f);
        // The long raked fork.
        b[kChrome].Strut({x * 0.075f, s.frontRadius, s.frontZ}, {x * 0.075f, s.steerPivot.y - 0.02f, s.steerPivot.z + 0.01f},
                       0.032f);
        // Sissy bar behind the pillion.
        b[kChrome].Strut({x * 0.13f, 0.66f, -0.48f}, {x * 0.11f, 1.2f, -0.58f}, 0.022f);
        b[kDark].Strut({x * 0.12f, 0.5f, 0.16f}, {x * 0.26f, 0.5f, 0.2f}, 0.025f);  // forward pegs
    });
    b[kChrome].Strut({-0.11f, 1.2f, -0.58f}, {0.11f, 1.2f, -0.58f}, 0.022f);
    b[kSeat].Block({0, 1.05f, -0.57f}, {0.2f, 0.16f, 0.05f}, Euler(-8, 0, 0), 0.3f);  // backrest
    // V-twin: a crankcase with two finned cylinders in a V.
    b[kDark].Block({0, 0.36f, 0.02f}, {0.26f, 0.2f, 0.36f});
    b[kChrome].Cylinder({0, 0.56f, 0.12f}, {0.17f, 0.3f, 0.17f}, Euler(28, 0, 0), 8);
    b[kChrome].Cylinder({0, 0.56f, -0.08f}, {0.17f, 0.3f, 0.17f}, Euler(-28, 0, 0), 8);
    // Two long pipes down the right side.
    b[kChrome].Strut({0.12f, 0.6f, 0.2f}, {0.2f, 0.42f, 0.05f}, 0.04f);
    b[kChrome].Strut({0.2f, 0.42f, 0.05f}, {0.22f, 0.42f, -0.82f}, 0.045f);
    if (!crowd) {
        b[kChrome].Strut({0.12f, 0.45f, -0.05f}, {0.2f, 0.3f, -0.15f}, 0.04f);
        b[kChrome].Strut({0.2f, 0.3f, -0.15f}, {0.22f, 0.3f, -0.74f}, 0.045f);
    }
    b[kSeat].Block({0, 0.68f, -0.22f}, {0.32f, 0.08f, 0.42f}, kIdentityQuat, 0.35f);
    if (!crowd) b[kSeat].Block({0, 0.72f, -0.45f}, {0.22f, 0.08f, 0.12f}, kIdentityQuat, 0.35f);
    Lens(b[kTail], {0, s.rearRadius + 0.34f, s.rearZ - 0.3f}, {0.1f, 0.05f, 0.05f}, kIdentityQuat, LensFace::Back);
    // Drag bars on risers, and a big round lamp under them.
    auto& h = k.bars;
    if (!crowd) h[kChrome].Block({0, -0.02f, 0}, {0.22f, 0.05f, 0.12f});  // the clamp, behind the lamp in the crowd
    Mirror([&](float x) {
        h[kChrome].Strut({x * 0.07f, 0, 0}, {x * 0.1f, 0.16f, -0.08f}, 0.025f);
        h[kChrome].Strut({x * 0.1f, 0.16f, -0.08f}, {x * 0.22f, -0.02f, -0.28f}, 0.022f);
        h[kSeat].Strut({x * 0.21f, -0.02f, -0.28f}, {x * 0.31f, -0.04f, -0.3f}, 0.034f);
    });
    h[kChrome].Strut({-0.1f, 0.16f, -0.08f}, {0.1f, 0.16f, -0.08f}, 0.022f);
    h[kChrome].Add(Can(0.12f, 0.12f, 1.0f, 1.0f, 12), {0, -0.14f, 0.1f});
    LampDisc(h[kLamp], {0, -0.14f, 0.165f}, 0.19f, 0.02f);
}

void BuildDirt(Kits& k, const MotorDesign& s) {
    auto& b = k.body;
    // Shrouds round the tank, side plates, a long rear fender.
    b[kPaint].Add(shapes::SideProfile({{-0.08f, 0.84f}, {0.32f, 0.78f}, {0.5f, 1.04f}, {0.32f, 1.12f}, {-0.05f, 1.04f}}, 0.38f),
                  {0, 0, 0});
    b[kPaint].Add(shapes::SideProfile({{-0.58f, 1.02f}, {-0.58f, 1.08f}, {-1.05f, 1.14f}, {-1.05f, 1.1f}}, 0.22f), {0, 0, 0});
    b[kAccent].Add(shapes::SideProfile({{-0.62f, 0.8f}, {-0.2f, 0.78f}, {-0.16f, 0.96f}, {-0.66f, 1.0f}}, 0.3f), {0, 0, 0});
    // Frame, engine, long-travel suspension.
    b[kDark].Block({0, 0.5f, 0.0f}, {0.24f, 0.3f, 0.34f});
    b[kDark].Strut({0, s.steerPivot.y - 0.06f, s.steerPivot.z - 0.02f}, {0, 0.9f, -0.25f}, 0.035f);
    b[kDark].Strut({0, s.steerPivot.y - 0.1f, s.steerPivot.z - 0.03f}, {0, 0.42f, 0.2f}, 0.035f);
    Mirror([&](float x) {
        b[kChrome].Strut({x * 0.1f, 0.5f, -0.12f}, {x * 0.1f, s.rearRadius, s.rearZ}, 0.035f);  // swingarm
        b[kAccent].Strut({x * 0.08f, s.frontRadius, s.frontZ}, {x * 0.08f, s.steerPivot.y - 0.02f, s.steerPivot.z + 0.02f},
                       0.04f);  // fork
        b[kDark].Strut({x * 0.1f, 0.74f, -0.1f}, {x * 0.22f, 0.74f, -0.1f}, 0.025f);  // pegs
    });
    b[kAccent].Strut({0, 0.95f, -0.3f}, {0, 0.5f, -0.5f}, 0.04f);  // rear shock
    b[kSeat].Block({0, 1.0f, -0.22f}, {0.24f, 0.08f, 0.8f}, kIdentityQuat, 0.35f);
    // The high pipe: up from the engine and back under the seat to the silencer.
    b[kChrome].Strut({0.08f, 0.46f, 0.22f}, {0.16f, 0.72f, -0.04f}, 0.035f);
    b[kChrome].Strut({0.16f, 0.72f, -0.04f}, {0.17f, 0.82f, -0.25f}, 0.035f);
    b[kChrome].Add(Can(0.44f, 0.07f, 0.8f, 1.0f), {0.17f, 0.86f, -0.48f}, {1, 1, 1}, Euler(-8, 0, 0));
    Lens(b[kTail], {0, 1.1f, -1.04f}, {0.1f, 0.04f, 0.03f}, kIdentityQuat, LensFace::Back);
    // The beak fender under the bars, the number plate, wide bars with hand guards.
    auto& h = k.bars;
    h[kPaint].Add(shapes::SideProfile({{0.0f, -0.14f}, {0.46f, -0.24f}, {0.5f, -0.2f}, {0.04f, -0.06f}}, 0.16f), {0, 0, 0});
    h[kAccent].Block({0, -0.08f, 0.12f}, {0.3f, 0.26f, 0.03f}, Euler(-18, 0, 0), 0.3f);
    Lens(h[kLamp], {0, -0.1f, 0.145f}, {0.1f, 0.06f, 0.02f}, Euler(-18, 0, 0), LensFace::Front);
    h[kDark].Block({0, 0, 0}, {0.24f, 0.05f, 0.12f});
    Mirror([&](float x) {
        h[kDark].Strut({x * 0.06f, 0.02f, 0}, {x * 0.12f, 0.12f, -0.2f}, 0.02f);
        h[kDark].Strut({x * 0.12f, 0.12f, -0.2f}, {x * 0.22f, 0.13f, -0.23f}, 0.022f);
        h[kSeat].Strut({x * 0.21f, 0.13f, -0.23f}, {x * 0.32f, 0.13f, -0.24f}, 0.035f);
        h[kPaint].Block({x * 0.34f, 0.13f, -0.17f}, {0.06f, 0.07f, 0.14f}, kIdentityQuat, 0.3f);  // hand guard
    });
    h[kDark].Strut({-0.12f, 0.12f, -0.2f}, {0.12f, 0.12f, -0.2f}, 0.02f);
    h[kPaint].Block({0, 0.12f, -0.2f}, {0.1f, 0.05f, 0.06f}, kIdentityQuat, 0.3f);  // bar pad
}

void BuildScooter(Kits& k, const MotorDesign& s) {
    auto& b = k.body;
    // Leg shield, floorboard, the round rear body.
    b[kPaint].Add(shapes::SideProfile({{0.28f, 0.28f}, {0.5f, 0.3f}, {0.52f, 0.98f}, {0.44f, 1.02f}, {0.36f, 0.98f}}, 0.5f),
                  {0, 0, 0});
    b[kDark].Block({0, 0.28f, 0.04f}, {0.4f, 0.07f, 0.54f});
    b[kPaint].Sphere({0, 0.58f, -0.36f}, {0.54f, 0.5f, 0.82f}, kIdentityQuat, 12, 8);
    b[kPaint].Add(FenderArc(s.frontRadius + 0.02f, 0.05f, 0.22f, 10, 150), {0, s.frontRadius, s.frontZ});
    b[kAccent].Sphere({0, 0.58f, -0.36f}, {0.555f, 0.14f, 0.7f}, kIdentityQuat, 12, 4);  // the body's waist stripe
    b[kSeat].Block({0, 0.86f, -0.32f}, {0.34f, 0.11f, 0.56f}, kIdentityQuat, 0.4f);
    // Steering column behind the shield, a rack over the tail, a stubby pipe.
    b[kChrome].Strut({0, 0.4f, s.frontZ - 0.02f}, {0, s.steerPivot.y, s.steerPivot.z}, 0.04f);
    b[kChrome].Strut({-0.14f, 0.9f, -0.62f}, {0.14f, 0.9f, -0.62f}, 0.02f);
    Mirror([&](float x) { b[kChrome].Strut({x * 0.14f, 0.9f, -0.62f}, {x * 0.14f, 0.8f, -0.7f}, 0.02f); });
    b[kChrome].Add(Can(0.32f, 0.05f), {0.18f, 0.28f, -0.56f});
    Lens(b[kTail], {0, 0.7f, -0.77f}, {0.16f, 0.06f, 0.04f}, Euler(20, 0, 0), LensFace::Back);
    // The head set in body colour with its round lamp, mirrors on stalks.
    auto& h = k.bars;
    h[kPaint].Block({0, 0.08f, -0.1f}, {0.36f, 0.13f, 0.2f}, kIdentityQuat, 0.3f);
    h[kChrome].Add(Can(0.08f, 0.09f, 1, 1, 12), {0, 0.09f, 0.03f});
    LampDisc(h[kLamp], {0, 0.09f, 0.075f}, 0.14f, 0.02f);
    Mirror([&](float x) {
        h[kSeat].Strut({x * 0.17f, 0.1f, -0.2f}, {x * 0.29f, 0.1f, -0.22f}, 0.035f);
        h[kChrome].Strut({x * 0.12f, 0.14f, -0.1f}, {x * 0.2f, 0.34f, -0.08f}, 0.012f);
        h[kChrome].Cylinder({x * 0.21f, 0.36f, -0.08f}, {0.1f, 0.02f, 0.07f}, AlongZ(), 10);
    });
}

void BuildCruiser(Kits& k, const MotorDesign& s) {
    auto& b = k.body;
    b[kPaint].Add(Teardrop(0.62f, 0.2f), {0, 0.84f, 0.2f}, {1, 0.8f, 1}, Euler(-4, 0, 0));
    b[kPaint].Add(FenderArc(s.frontRadius + 0.03f, 0.05f, s.frontWidth + 0.08f, 20, 170), {0, s.frontRadius, s.frontZ});
    b[kPaint].Add(FenderArc(s.rearRadius + 0.03f, 0.05f, s.rearWidth + 0.1f, 40, 190), {0, s.rearRadius, s.rearZ});
    Mirror([&](float x) {
        // Saddlebags with chrome lids.
        b[kPaint].Block({x * 0.3f, 0.58f, -0.6f}, {0.2f, 0.32f, 0.52f}, kIdentityQuat, 0.25f);
        b[kChrome].Block({x * 0.305f, 0.76f, -0.6f}, {0.21f, 0.05f, 0.54f}, kIdentityQuat, 0.3f);
        b[kChrome].Strut({x * 0.08f, s.frontRadius, s.frontZ}, {x * 0.08f, s.steerPivot.y - 0.02f, s.steerPivot.z + 0.02f},
                       0.04f);
        b[kDark].Block({x * 0.26f, 0.36f, 0.14f}, {0.16f, 0.03f, 0.26f}, kIdentityQuat, 0.3f);  // floorboards
        b[kChrome].Strut({x * 0.12f, 0.3f, 0.38f}, {x * 0.3f, 0.42f, 0.42f}, 0.028f);    // crash bar
        b[kDark].Strut({x * 0.1f, 0.5f, -0.2f}, {x * 0.12f, s.rearRadius, s.rearZ}, 0.035f);
    });
    b[kChrome].Strut({-0.3f, 0.42f, 0.42f}, {0.3f, 0.42f, 0.42f}, 0.028f);
    b[kDark].Strut({0, s.steerPivot.y - 0.08f, s.steerPivot.z - 0.02f}, {0, 0.7f, -0.25f}, 0.045f);
    b[kDark].Strut({0, s.steerPivot.y - 0.1f, s.steerPivot.z - 0.02f}, {0, 0.26f, 0.3f}, 0.045f);
    b[kDark].Block({0, 0.34f, 0.0f}, {0.3f, 0.22f, 0.42f});
    b[kChrome].Cylinder({0, 0.56f, 0.14f}, {0.2f, 0.32f, 0.2f}, Euler(30, 0, 0), 8);
    b[kChrome].Cylinder({0, 0.56f, -0.1f}, {0.2f, 0.32f, 0.2f}, Euler(-30, 0, 0), 8);
    b[kChrome].Strut({0.14f, 0.5f, 0.18f}, {0.22f, 0.3f, 0.0f}, 0.045f);
    b[kChrome].Strut({0.22f, 0.3f, 0.0f}, {0.24f, 0.3f, -0.7f}, 0.05f);
    b[kChrome].Add(Can(0.3f, 0.065f, 1.0f, 0.85f), {0.24f, 0.31f, -0.82f});
    b[kSeat].Block({0, 0.72f, -0.24f}, {0.38f, 0.1f, 0.46f}, kIdentityQuat, 0.4f);
    b[kSeat].Block({0, 0.8f, -0.52f}, {0.3f, 0.1f, 0.2f}, kIdentityQuat, 0.4f);
    Lens(b[kTail], {0, s.rearRadius + 0.42f, s.rearZ - 0.3f}, {0.14f, 0.05f, 0.05f}, Euler(30, 0, 0), LensFace::Back);
    // The batwing fairing carries the lamp and the windshield, and turns with the bars.
    auto& h = k.bars;
    h[kPaint].Block({0, -0.08f, 0.06f}, {0.66f, 0.26f, 0.22f}, kIdentityQuat, 0.4f);
    Lens(h[kGlass], {0, 0.14f, 0.02f}, {0.56f, 0.28f, 0.025f}, Euler(-22, 0, 0), LensFace::Both, 0.35f);
    LampDisc(h[kLamp], {0, -0.08f, 0.17f}, 0.16f, 0.02f);
    h[kChrome].Cylinder({0, -0.08f, 0.165f}, {0.2f, 0.015f, 0.2f}, AlongZ(), 12);
    Mirror([&](float x) {
        h[kChrome].Strut({x * 0.08f, 0, 0}, {x * 0.2f, -0.04f, -0.3f}, 0.024f);
        h[kSeat].Strut({x * 0.19f, -0.04f, -0.3f}, {x * 0.31f, -0.05f, -0.31f}, 0.035f);
    });
}

const MotorDesign& Design(MotorStyle style) {
    static const MotorDesign designs[kMotorStyleCount] = {
        {"Sport", 0xf0403a, 0xfafafa, 0x3c404c, 0.35f, 0.35f, 0.2f, 0.26f, Tread::Road, Tread::Road, 0.70f, -0.66f,
         {0, 1.0f, 0.42f}, 24, {0, 0.87f, -0.32f}, {0.2f, 0.6f, -0.78f}, BuildSport},
        {"Chopper", 0xff8a1c, 0xffd23f, 0xdfe4ec, 0.33f, 0.37f, 0.12f, 0.34f, Tread::Road, Tread::Fat, 0.98f, -0.62f,
         {0, 1.02f, 0.5f}, 34, {0, 0.72f, -0.22f}, {0.22f, 0.42f, -0.86f}, BuildChopper},
        {"Dirt", 0x78d63a, 0xfafafa, 0xffc93c, 0.37f, 0.37f, 0.14f, 0.2f, Tread::Knobby, Tread::Knobby, 0.74f, -0.66f,
         {0, 1.12f, 0.42f}, 26, {0, 1.04f, -0.26f}, {0.17f, 0.89f, -0.72f}, BuildDirt},
        {"Scooter", 0xff6fae, 0xfff1f7, 0xdfe4ec, 0.27f, 0.27f, 0.17f, 0.17f, Tread::Small, Tread::Small, 0.62f, -0.52f,
         {0, 1.0f, 0.36f}, 18, {0, 0.91f, -0.32f}, {0.18f, 0.28f, -0.74f}, BuildScooter},
        {"Cruiser", 0x3d6dff, 0xdfe4ec, 0xdfe4ec, 0.35f, 0.35f, 0.18f, 0.26f, Tread::Road, Tread::Fat, 0.84f, -0.7f,
         {0, 1.04f, 0.5f}, 28, {0, 0.77f, -0.24f}, {0.24f, 0.31f, -0.98f}, BuildCruiser},
    };
    int i = int(style);
    return designs[i < kMotorStyleCount ? i : 0];
}

// ------------------------------------------------------------------------------------------------ wheels

// The tread stands on the carcass and reaches the wheel's full radius, so every style touches the ground.
float TreadDepth(Tread tread) { return tread == Tread::Knobby ? 0.055f : 0.022f; }

// A rim about as dark as the tyre: far off, the wheel is one dark disc.
bool DarkRim(const MotorDesign& s) { return std::max({s.rim >> 16 & 0xff, s.rim >> 8 & 0xff, s.rim & 0xff}) < 0x50; }

// A wheel a few pixels across: one dark hexagonal disc, tyre and rim in one.
MeshData WheelDisc(float radius, float width) {
    std::vector<Vec2> hexagon;
    for (int i = 0; i < 6; ++i) {
        const float a = (float(i) * 60.0f + 30.0f) * engine::kDeg2Rad;
        hexagon.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return shapes::SideProfile(hexagon, width);
}

// `withRim`: the far form stands for the rim too, for a rim hidden at that size (DarkRim).
MeshData Tire(float radius, float width, Tread tread, bool withRim) {
    const float inner = radius * (tread == Tread::Small ? 0.58f : 0.66f);
    const float depth = TreadDepth(tread);
    const float carcass = radius - depth;
    const float c = std::min(width * 0.3f, 0.05f);
    const float w = width * 0.5f;
    std::vector<Vec2> loop = {{-w, inner}, {-w, carcass - c}, {-w + c, carcass}, {w - c, carcass}, {w, carcass - c}, {w, inner}};
    MeshKit kit;
    if (CoarseShapes::far() && withRim) return WheelDisc(radius, width);  // far off, with a dark rim
    if (CoarseShapes::active()) {
        // Seen small: an octagon with square shoulders, no tread (far: a hexagon), and no inside face, which
        // the rim covers.
        kit.Add(shapes::Lathe({{-w, inner}, {-w, radius}, {w, radius}, {w, inner}}, 16, Axis::X), {0, 0, 0});
        return kit.data();
    }
    kit.Add(shapes::Lathe(loop, 12, Axis::X, true), {0, 0, 0});
    // Tread blocks: what makes a spinning wheel read as spinning.
    auto block = [&](float angle, float x, float across, float along) {
        float a = angle * engine::kDeg2Rad;
        float mid = carcass + depth * 0.5f - 0.005f;
        Vec3 at{x, mid * std::sin(a), mid * std::cos(a)};
        kit.Box(at, {across, depth + 0.01f, along}, engine::AngleAxis(90 - angle, Vec3(1, 0, 0)));
    };
    const int blocks = 12;
    const float step = 360.0f / float(blocks);
    const float arc = 2 * engine::kPi * radius / float(blocks);
    for (int i = 0; i < blocks; ++i) {
        float angle = (float(i) + 0.5f) * step;
        switch (tread) {
            case Tread::Road:
            case Tread::Small: block(angle, (i % 2 ? 0.25f : -0.25f) * width, width * 0.42f, arc * 0.5f); break;
            case Tread::Fat: block(angle, 0, width * 0.8f, arc * 0.35f); break;
            case Tread::Knobby:
                block(angle, -0.24f * width, width * 0.36f, arc * 0.42f);
                block(angle + step * 0.5f, 0.24f * width, width * 0.36f, arc * 0.42f);
                break;
        }
    }
    return kit.data();
}

MeshData Rim(float radius, float width, Tread tread, bool disc) {
    const float inner = radius * (tread == Tread::Small ? 0.58f : 0.66f);
    MeshKit kit;
    const float band = width * 0.62f;
    if (CoarseShapes::far()) {  // a few pixels across: a flat disc on each side, filling the tyre
        kit.Add(shapes::Lathe({{-band / 2, 0}, {-band / 2, inner * 1.01f}}, 16, Axis::X), {0, 0, 0});
        kit.Add(shapes::Lathe({{band / 2, inner * 1.01f}, {band / 2, 0}}, 16, Axis::X), {0, 0, 0});
        return kit.data();
    }
    // The band's sides and its inside: its outside lies within the tyre.
    kit.Add(shapes::Lathe({{band / 2, inner * 1.01f}, {band / 2, inner * 0.84f}, {-band / 2, inner * 0.84f}, {-band / 2, inner * 1.01f}},
                          12, Axis::X),
            {0, 0, 0});
    kit.Cylinder({0, 0, 0}, {inner * 0.42f, width * 0.9f, inner * 0.42f}, AlongX(), 8);
    // Few thick spokes read at a distance; the off-road and chopper wheels get thin wire ones. Seen small,
    // half of them and no brake disc.
    const bool wire = tread == Tread::Knobby || tread == Tread::Fat;
    const bool coarse = CoarseShapes::active();
    const int spokes = (wire ? 8 : 5) / (coarse ? 2 : 1);
    for (int i = 0; i < spokes; ++i) {
        float a = (float(i) / float(spokes)) * 360.0f;
        float r = a * engine::kDeg2Rad;
        float mid = (inner * 0.2f + inner * 0.86f) * 0.5f;
        Vec3 at{(wire ? (i % 2 ? 0.25f : -0.25f) * band : 0.0f), mid * std::sin(r), mid * std::cos(r)};
        Vec3 size = wire ? Vec3(0.014f, inner * 0.7f, 0.014f) : Vec3(band * 0.5f, inner * 0.68f, inner * 0.2f);
        kit.Box(at, size, engine::AngleAxis(90 - a, Vec3(1, 0, 0)));
    }
    if (disc && !coarse) kit.Cylinder({-width * 0.42f, 0, 0}, {inner * 1.3f, 0.018f, inner * 1.3f}, AlongX(), 10);
    return kit.data();
}

// ------------------------------------------------------------------------------------------------ build

// In the crowd of a gang seen from the run camera (a bike a few dozen pixels long), below this many pixels
// of a part's radius, a bike is its tiny form; the near bikes at the bottom of the screen are larger.
constexpr float kBikeTinyBelow = 30;
// A bike's body and bars span the whole bike while their round parts are small: they lose their facets
// unseen until the bike is well over a hundred pixels long, and their thin rods below about eighty.
constexpr FormSizes kBodyForms{.coarseBelow = 40, .farBelow = 30, .tinyBelow = kBikeTinyBelow};
// Seen at fewer pixels per unit than this (the bikes past the nearest rows of the crowd, some fifty pixels
// long), the wheels are part of the frame's dark form.
constexpr float kWheelsJoinFramePixelsPerUnit = 24;
// Seen from behind, a wheel is its tread: the spokes and the hub are lost once it is this small.
constexpr FormSizes kWheelForms{.coarseBelow = kCoarseBelowPixels, .farBelow = 14};

struct StyleMeshes {
    std::array<MeshId, kSlotCount> body{};
    std::array<MeshId, kSlotCount> bars{};
    MeshId frontTire = 0, rearTire = 0, frontRim = 0, rearRim = 0;
};

const StyleMeshes& StyleMeshesOf(MotorStyle style) {
    static std::array<StyleMeshes, kMotorStyleCount> built;
    static std::array<bool, kMotorStyleCount> done{};
    const int i = int(style) < kMotorStyleCount ? int(style) : 0;
    if (done[size_t(i)]) return built[size_t(i)];
    const MotorDesign& s = Design(MotorStyle(i));
    Kits kits, coarse, far, tiny;
    s.build(kits, s);
    {
        CoarseShapes distant(true);
        s.build(coarse, s);
    }
    {
        FarShapes distant(true);
        s.build(far, s);
    }
    {
        TinyShapes distant;
        s.build(tiny, s);
    }
    // Far off, nobody sees the bars turn: each colour of them joins the body's far form of that colour (the
    // bars' frame is the body's, moved to the steering pivot), and the bars' own part is hidden at that size,
    // so a distant bike is a few parts fewer.
    std::array<bool, kSlotCount> barsJoinBody{};
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        barsJoinBody[slot] = !kits.body[slot].empty() && !far.bars[slot].empty();
        if (barsJoinBody[slot]) far.body[slot].Add(far.bars[slot].data(), s.steerPivot);
        if (barsJoinBody[slot]) tiny.body[slot].Add(tiny.bars[slot].data(), s.steerPivot);
    }
    // In the crowd a bike is a handful of parts: the seat, about as dark, joins the frame's dark form, and
    // past the nearest rows so do the wheels, as hexagonal discs that stop turning (nobody sees a dark disc
    // turn a few pixels across) in the frame's colour, a shade lighter than a tyre's; their own parts are
    // hidden from the size at which that form starts. The chrome keeps its shine: a silencer's highlight
    // still shows on the near bikes at the bottom of the screen.
    const bool seatJoinsFrame = !tiny.body[kSeat].empty();
    if (seatJoinsFrame) {
        tiny.body[kDark].Add(tiny.body[kSeat].data(), {0, 0, 0});
        tiny.body[kSeat] = MeshKit();
    }
    MeshKit wheeledFrame = tiny.body[kDark];
    wheeledFrame.Add(WheelDisc(s.frontRadius, s.frontWidth), {0, s.frontRadius, s.frontZ});
    wheeledFrame.Add(WheelDisc(s.rearRadius, s.rearWidth), {0, s.rearRadius, s.rearZ});
    StyleMeshes& m = built[size_t(i)];
    const std::string base = std::string("motor/") + s.name + "/";
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        using SlotKits = std::array<MeshKit, kSlotCount>;
        auto form = [&](const SlotKits& full, const SlotKits& small, const SlotKits& distant, const SlotKits& crowd) {
            return [&full, &small, &distant, &crowd, slot] {
                return (CoarseShapes::tiny()     ? crowd
                        : CoarseShapes::far()    ? distant
                        : CoarseShapes::active() ? small
                                                 : full)[slot]
                    .data();
            };
        };
        FormSizes bodyForms = kBodyForms;
        bodyForms.keepFar = barsJoinBody[slot] || slot == kDark;
        m.body[slot] = CachedMesh(base + "body/" + kSlotNames[slot], form(kits.body, coarse.body, far.body, tiny.body), bodyForms);
        m.bars[slot] = CachedMesh(base + "bars/" + kSlotNames[slot], form(kits.bars, coarse.bars, far.bars, tiny.bars), kBodyForms);
        if (barsJoinBody[slot]) HideWithin(m.bars[slot], m.body[slot], kBodyForms.farBelow);
        // A colour of the bars with nothing left far off (the mirrors) goes when the paint's far form starts.
        else if (far.bars[slot].empty()) HideWithin(m.bars[slot], m.body[kPaint], kBodyForms.farBelow);
    }
    if (seatJoinsFrame) HideWithin(m.body[kSeat], m.body[kDark], kBodyForms.tinyBelow);
    const bool disc = style == MotorStyle::Sport || style == MotorStyle::Cruiser || style == MotorStyle::Dirt;
    const bool darkRim = DarkRim(s);
    FormSizes tireForms = kWheelForms;
    tireForms.keepFar = darkRim;
    m.frontTire = CachedMesh(base + "tire/front", [&] { return Tire(s.frontRadius, s.frontWidth, s.frontTread, darkRim); }, tireForms);
    m.rearTire = CachedMesh(base + "tire/rear", [&] { return Tire(s.rearRadius, s.rearWidth, s.rearTread, darkRim); }, tireForms);
    m.frontRim = CachedMesh(base + "rim/front", [&] { return Rim(s.frontRadius, s.frontWidth, s.frontTread, disc); }, kWheelForms);
    m.rearRim = CachedMesh(base + "rim/rear", [&] { return Rim(s.rearRadius, s.rearWidth, s.rearTread, false); }, kWheelForms);
    // The frame's last form, with the wheels; a wheel goes when that form takes it in, a dark rim sooner,
    // inside its tyre's far form.
    engine::MeshLibrary& library = engine::SharedMeshes();
    const float wheelsJoinBelow = kWheelsJoinFramePixelsPerUnit * library.BoundingRadius(m.body[kDark]);
    if (m.body[kDark])
        library.SetDistantForm(library.FormAt(m.body[kDark], 0), library.Add(wheeledFrame.data(), base + "body/dark/wheeled"),
                               wheelsJoinBelow);
    auto hideWheel = [&](MeshId tire, MeshId rim) {
        const float inFrame = HiddenSizeWithin(tire, m.body[kDark], wheelsJoinBelow);
        if (tire) library.SetHiddenBelow(tire, inFrame);
        const float rimInTire = darkRim ? HiddenSizeWithin(rim, tire, kWheelForms.farBelow) : 0;
        if (rim) library.SetHiddenBelow(rim, std::max(rimInTire, HiddenSizeWithin(rim, m.body[kDark], wheelsJoinBelow)));
    };
    hideWheel(m.frontTire, m.frontRim);
    hideWheel(m.rearTire, m.rearRim);
    done[size_t(i)] = true;
    return m;
}

engine::SharedMaterial SlotMaterial(int slot, const MotorDesign& s) {
    switch (slot) {
        case kPaint: return Paint(s.paint);
        case kDark: return Paint(palette::kDark);
        case kChrome: return Glow(palette::kChrome, 0.12f);
        case kSeat: return Paint(palette::kSeat);
        case kAccent: return Paint(s.accent);
        case kLamp: return Glow(palette::kHeadlight, 0.9f);
        case kTail: return Glow(palette::kTaillight, 0.7f);
        case kGlass: return Clear(palette::kGlass, 0.5f);
        default: return Paint(0xffffff);
    }
}

void AddSlots(Transform& parent, const std::array<MeshId, kSlotCount>& meshes, const MotorDesign& s, MotorParts& parts,
              const char* group) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        MeshId mesh = meshes[size_t(slot)];
        if (!mesh) continue;
        engine::MeshRenderer& r =
            Part(parent, std::string(group) + " " + kSlotNames[slot], mesh, SlotMaterial(slot, s));
        if (slot == kPaint) parts.paintRenderers.push_back(Ref<engine::MeshRenderer>(r));
    }
}

Transform& Wheel(Transform& body, const char* name, float radius, float z, MeshId tire, MeshId rim, const MotorDesign& s) {
    SceneObject& wheel = Node(body, name, {0, radius, z});
    Draw(wheel, tire, Paint(palette::kTire));
    Draw(wheel, rim, s.rim == palette::kChrome ? Glow(s.rim, 0.12f) : Paint(s.rim));
    return wheel.transform();
}

void AddSmoke(SceneObject& exhaust) {
    auto& smoke = exhaust.AddComponent<engine::ParticleSystem>();
    smoke.playOnAwake = true;
    smoke.looping = true;
    smoke.duration = 1;
    smoke.simulationSpace = engine::SimulationSpace::World;
    smoke.rateOverTime = 14;
    smoke.startLifetime = {0.45f, 0.75f};
    smoke.startSpeed = {0.8f, 1.6f};
    smoke.startSize = {0.14f, 0.22f};
    smoke.startRotation = {0, 360};
    smoke.startColor = {engine::ColorFromHex(0xf2f2f2, 0.55f), engine::ColorFromHex(0xd6dbe3, 0.45f)};
    smoke.gravityModifier = -0.04f;  // warm exhaust drifts up
    smoke.drag = 1.2f;
    smoke.shape.kind = engine::ParticleShapeKind::Cone;
    smoke.shape.radius = 0.03f;
    smoke.shape.angle = 14;
    smoke.sizeOverLifetime.keys = {{0, 0.6f}, {0.4f, 1.4f}, {1, 2.2f}};
    smoke.colorOverLifetime.keys = {{0, {1, 1, 1, 0.9f}}, {1, {1, 1, 1, 0}}};
    smoke.maxParticles = 40;
}

}  // namespace

const char* MotorStyleName(MotorStyle style) { return Design(style).name; }

MotorParts BuildMotor(SceneObject& root, MotorStyle style) {
    const MotorDesign& s = Design(style);
    const StyleMeshes& meshes = StyleMeshesOf(style);
    MotorParts parts;
    parts.defaultPaint = engine::ColorFromHex(s.paint);
    parts.wheelRadius = s.rearRadius;

    SceneObject& body = Node(root.transform(), "Body");
    parts.bodyHolder = Ref<Transform>(body.transform());
    AddSlots(body.transform(), meshes.body, s, parts, "Body");
    if (!parts.paintRenderers.empty()) CastBlobShadow(*parts.paintRenderers.front(), 1.0f);

    Transform& front = Wheel(body.transform(), "WheelFront", s.frontRadius, s.frontZ, meshes.frontTire, meshes.frontRim, s);
    Transform& rear = Wheel(body.transform(), "WheelRear", s.rearRadius, s.rearZ, meshes.rearTire, meshes.rearRim, s);
    parts.wheels = {Ref<Transform>(front), Ref<Transform>(rear)};

    // The steering turns about an axis raked back like the fork; the bars inside are modelled upright.
    SceneObject& steering = Node(body.transform(), "Steering", s.steerPivot, Euler(-s.rake, 0, 0));
    parts.steeringHolder = Ref<Transform>(steering.transform());
    SceneObject& bars = Node(steering.transform(), "Bars", {0, 0, 0}, Euler(s.rake, 0, 0));
    AddSlots(bars.transform(), meshes.bars, s, parts, "Bars");

    // The smoke blows backwards out of the pipe, a little upwards.
    SceneObject& exhaust = Node(body.transform(), "Exhaust", s.exhaust, Euler(-8, 180, 0));
    AddSmoke(exhaust);
    parts.engineSmoke = Ref<engine::ParticleSystem>(*exhaust.GetComponent<engine::ParticleSystem>());

    SceneObject& seat = Node(body.transform(), "charcterPos", s.seat - Vec3(0, kRiderSeatHeight, 0));
    parts.charcterPos = Ref<Transform>(seat.transform());

    SceneObject& skid = Node(root.transform(), "SkidMarks", {0, 0.03f, s.rearZ});
    auto& trail = skid.AddComponent<engine::Trail>();
    trail.emitting = false;
    trail.time = 0.6f;
    trail.startWidth = s.rearWidth * 0.9f;
    trail.endWidth = s.rearWidth * 0.7f;
    trail.startColor = engine::ColorFromHex(0x2b2d35, 0.55f);
    trail.endColor = engine::ColorFromHex(0x2b2d35, 0);
    trail.minVertexDistance = 0.25f;
    trail.maxPoints = 64;
    parts.engineSkideMarks = Ref<engine::Trail>(trail);
    return parts;
}

CollectableMotorParts BuildCollectableMotor(SceneObject& root, MotorStyle style) {
    CollectableMotorParts out;
    out.motor = BuildMotor(root, style);
    SceneObject& marker = Node(root.transform(), "Marker");
    out.marker = Ref<SceneObject>(marker);

    // A fat arrow pointing down at the bike, bobbing and turning so it reads from every side.
    SceneObject& arrow = Node(marker.transform(), "Arrow", {0, 3.3f, 0});
    arrow.transform().SetLocalScale(Vec3(1.7f));
    MeshId arrowMesh = CachedMesh("marker/arrow", [] {
        MeshKit kit;
        kit.Add(shapes::Prism({{-0.36f, 0.0f}, {0.36f, 0.0f}, {0.0f, -0.42f}}, 0.18f), {0, 0, 0});
        kit.Add(shapes::Prism({{-0.16f, 0.0f}, {0.16f, 0.0f}, {0.16f, 0.42f}, {-0.16f, 0.42f}}, 0.18f), {0, 0, 0});
        return kit.data();
    });
    Draw(arrow, arrowMesh, Glow(palette::kMarker, 0.55f));
    auto& bob = arrow.AddComponent<Hover>();
    bob.bobHeight = 0.22f;
    bob.bobPeriod = 1.1f;
    bob.spinSpeed = 120;

    // A glowing ring on the ground round the bike.
    SceneObject& ring = Node(marker.transform(), "Ring", {0, 0.04f, 0}, Euler(90, 0, 0));
    auto& sprite = ring.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Sprite::RingOf(12);
    sprite.color = engine::ColorFromHex(palette::kMarker, 0.8f);
    sprite.size = {2.6f, 2.6f};
    sprite.additive = true;
    auto& pulse = ring.AddComponent<Hover>();
    pulse.bobHeight = 0;
    pulse.pulse = 0.08f;
    pulse.pulsePeriod = 0.9f;
    return out;
}

void PaintMotor(const MotorParts& parts, engine::SharedMaterial paint) {
    for (const Ref<engine::MeshRenderer>& r : parts.paintRenderers)
        if (r) r->SetSharedMaterial(paint);
}

Color BikeColor(int index) {
    static const unsigned colors[kBikeColorCount] = {0x9aa3b5, 0xf0403a, 0x3d6dff, 0x46c35a, 0xff6fae, 0xffc61a};
    return engine::ColorFromHex(colors[index >= 0 && index < kBikeColorCount ? index : 0]);
}

engine::SharedMaterial BikeColorMaterial(int index) { return Paint(BikeColor(index)); }

}  // namespace scene::art

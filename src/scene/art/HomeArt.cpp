/*
 * Builds the models of the home base and its props from simple solids. Each builder asks
 * CachedMesh for geometry under a key, with a callback that makes it, then hangs the result on
 * child nodes with one material per mesh. WallRuns is the shared plan: the solid walls, the
 * battlements and the breakable chunks all follow it, so they line up with one another. Meshes
 * that depend on the layout are keyed through PlanKey, which has to name the numbers their
 * callbacks read.
 */
#include "scene/art/HomeArt.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rendering/ParticleSystem.h"
#include "scene/art/ArtMaterials.h"
#include "scene/art/ArtParts.h"
#include "scene/art/Hover.h"
#include "scene/art/MeshKit.h"

namespace scene::art {

using engine::Euler;
using engine::MeshId;
using engine::SceneObject;
using engine::Vec3;

namespace {
constexpr unsigned kWall = 0xc9b79c;      // sun-bleached concrete
constexpr unsigned kWallTrim = 0xe8590c;  // the gang's orange along the top
constexpr unsigned kFloor = 0x9aa3b2;
constexpr unsigned kFloorLine = 0xd8dde6;
constexpr unsigned kCrack = 0x2b2d35;
constexpr unsigned kDoor = 0x5c4b3f;
constexpr unsigned kDoorMetal = 0x8d939e;
constexpr unsigned kFuel = 0x37d67a;
constexpr unsigned kBomb = 0xe03131;

// One straight wall piece from `a` to `b` on the ground (x, z), as a block of the layout's height.
void WallBlock(MeshKit& kit, float ax, float az, float bx, float bz, const BaseLayout& l) {
    // A run lies along x or z, so one difference is 0 and that side becomes the thickness. The
    // other gains half a thickness at each end, which fills the corners: a run from x = -5 to 5
    // with thickness 1 is 11 long and 1 deep.
    const float t = l.wallThickness;
    const Vec3 centre{(ax + bx) / 2, l.wallHeight / 2, (az + bz) / 2};
    const Vec3 size{std::abs(bx - ax) + t, l.wallHeight, std::abs(bz - az) + t};
    kit.Block(centre, size, engine::kIdentityQuat, 0.06f);
}

// The wall runs of the plan as (ax, az, bx, bz) on the walls' centre lines, the door gap left open.
std::vector<engine::Vec4> WallRuns(const BaseLayout& l) {
    // Half a thickness. Centre lines lie that far outside the floor, so the inner wall faces meet
    // its edges. The runs beside the door stop t short because WallBlock adds it back: with
    // doorWidth 4 and thickness 1 the left run ends at -2.5, its block at -2, and the gap is
    // exactly 4.
    const float t = l.wallThickness / 2;
    const float w = l.halfWidth + t, back = l.backZ - t, front = l.frontZ + t, door = l.doorWidth / 2;
    return {{-w, back, w, back}, {-w, back, -w, front}, {w, back, w, front}, {-w, front, -door - t, front},
            {door + t, front, w, front}};
}

std::string PlanKey(const char* part, const BaseLayout& l) {
    // A layout field used by a mesh but left out here would let two different bases share one
    // cached shape. Add new fields to this list together with the code that reads them.
    return MeshKey("home", part, {l.halfWidth, l.backZ, l.frontZ, l.doorWidth, l.wallHeight, l.wallThickness});
}
}  // namespace

void BuildBaseWalls(SceneObject& root, const BaseLayout& layout) {
    // The callbacks capture this copy by value, so they hold no reference to the caller's layout.
    const BaseLayout l = layout;
    MeshId walls = CachedMesh(PlanKey("walls", l), [l] {
        MeshKit kit;
        for (const engine::Vec4& run : WallRuns(l)) WallBlock(kit, run.x, run.y, run.z, run.w, l);
        return kit.data();
    });
    MeshId trim = CachedMesh(PlanKey("trim", l), [l] {
        MeshKit kit;
        // Battlements along every run, then a tower at each corner and either side of the door.
        for (const engine::Vec4& run : WallRuns(l)) {
            // A run packs two ground points into a Vec4, so run.y and run.w are z coordinates, not
            // heights.
            const Vec3 a{run.x, 0, run.y}, b{run.z, 0, run.w};
            const float length = glm::length(b - a);
            // Number of gaps, with one more block than gaps. A run of 10 gives 4 gaps and 5 blocks
            // 2.5 apart. The minimum of 1 avoids dividing by zero on a short run and keeps a block
            // at both ends.
            const int teeth = std::max(1, int(length / 2.4f));
            for (int i = 0; i <= teeth; ++i) {
                const Vec3 at = a + (b - a) * (float(i) / float(teeth));
                kit.Block({at.x, l.wallHeight + 0.3f, at.z}, Vec3(l.wallThickness * 1.1f, 0.6f, l.wallThickness * 1.1f),
                          engine::kIdentityQuat, 0.1f);
            }
        }
        const float w = l.halfWidth + l.wallThickness / 2, front = l.frontZ + l.wallThickness / 2;
        // The door towers stand a full thickness outside the gap's edge, while the wall's centre
        // line ends half a thickness outside it.
        const float back = l.backZ - l.wallThickness / 2, door = l.doorWidth / 2 + l.wallThickness;
        // Centred at 0.65 of the wall height and 1.3 of it tall, a tower stands on the ground and
        // rises above the wall: for height 4 it spans 0 to 5.2.
        for (Vec3 at : {Vec3{-w, 0, back}, Vec3{w, 0, back}, Vec3{-w, 0, front}, Vec3{w, 0, front},
                        Vec3{-door, 0, front}, Vec3{door, 0, front}})
            kit.Cylinder({at.x, l.wallHeight * 0.65f, at.z}, {2.2f, l.wallHeight * 1.3f, 2.2f}, engine::kIdentityQuat, 10);
        return kit.data();
    });
    Draw(Node(root.transform(), "Walls"), walls, Paint(kWall));
    Draw(Node(root.transform(), "Battlements"), trim, Paint(kWallTrim));
}

void BuildBaseFloor(SceneObject& root, const BaseLayout& layout, bool cracked) {
    const BaseLayout l = layout;
    MeshId slab = CachedMesh(PlanKey("floor", l), [l] {
        MeshKit kit;
        const float depth = l.frontZ - l.backZ;
        // The slab fills y from 0 to 0.08. The lines span 0.08 to 0.09 and the cracks run at 0.1,
        // so each layer shows above the one below; keep that order when changing a height.
        kit.Box({0, 0.04f, (l.frontZ + l.backZ) / 2}, {l.halfWidth * 2, 0.08f, depth});
        // The floor reaches out through the door a little, as a doorstep.
        kit.Box({0, 0.04f, l.frontZ + l.wallThickness}, {l.doorWidth, 0.08f, l.wallThickness * 2});
        return kit.data();
    });
    MeshId lines = CachedMesh(PlanKey("floor-lines", l), [l] {
        MeshKit kit;
        // Concrete plates three units square.
        for (float x = -l.halfWidth + 3; x < l.halfWidth; x += 3)
            kit.Box({x, 0.085f, (l.frontZ + l.backZ) / 2}, {0.08f, 0.01f, l.frontZ - l.backZ});
        // Both loops count from one edge and stop before the other, so no line falls on the rim.
        // With halfWidth 10 the x lines run from -7 to 8 and the last strip is 2 wide.
        for (float z = l.backZ + 3; z < l.frontZ; z += 3) kit.Box({0, 0.085f, z}, {l.halfWidth * 2, 0.01f, 0.08f});
        return kit.data();
    });
    SceneObject& floor = Node(root.transform(), "Slab");
    // A cracked floor uses the same slab and differs in paint, with the crack mesh added below.
    Draw(floor, slab, Paint(cracked ? 0x8a8f99 : kFloor));
    Draw(Node(root.transform(), "Plates"), lines, Paint(kFloorLine));
    if (!cracked) return;
    MeshId cracks = CachedMesh(PlanKey("cracks", l), [l] {
        MeshKit kit;
        // Zigzag cracks running out from the middle, the same every time (their own little sequence, so
        // building the look never touches the game's random numbers).
        uint32_t state = 7;
        // The state wraps at 32 bits, as unsigned arithmetic allows. Dropping the low 8 bits and
        // dividing by 2^24 gives a fraction from 0 up to but not including 1, which is stretched
        // over a to b. Each call advances the state, so an added or reordered draw changes every
        // crack after it.
        auto range = [&state](float a, float b) {
            state = state * 1664525u + 1013904223u;
            return a + (b - a) * float(state >> 8) / float(1u << 24);
        };
        for (int c = 0; c < 9; ++c) {
            // Nine headings 40 degrees apart go once round the circle. A jitter of 12 either way
            // leaves neighbours at least 16 degrees apart.
            const float angle = float(c) * 40 + range(-12.0f, 12.0f);
            Vec3 at{0, 0.1f, (l.frontZ + l.backZ) / 2};
            for (int s = 0; s < 6; ++s) {
                // The bend is taken from the crack's own heading and not from the previous
                // segment, so it zigzags outwards and cannot curl back on itself.
                const float turn = glm::radians(angle + range(-35.0f, 35.0f));
                const Vec3 next = at + Vec3{std::sin(turn), 0, std::cos(turn)} * range(1.2f, 2.2f);
                // A segment that would come within 0.3 of the floor's edge is not drawn and ends
                // its crack there.
                if (std::abs(next.x) > l.halfWidth - 0.3f || next.z < l.backZ + 0.3f || next.z > l.frontZ - 0.3f) break;
                // Cracks thin out as they run, from 0.09 for the first segment to 0.04 for the
                // sixth.
                kit.Rod(at, next, 0.09f - 0.01f * float(s), 4);
                at = next;
            }
        }
        return kit.data();
    });
    Draw(Node(root.transform(), "Cracks"), cracks, Paint(kCrack));
}

void BuildDoorWing(SceneObject& pivot, float width, float height, bool towardsMinusX) {
    // The wing is modelled from x = 0 to width, so its hinge edge sits on the pivot. A scale of -1
    // mirrors it to the other side, and both wings share the same meshes.
    const float side = towardsMinusX ? -1.0f : 1.0f;
    MeshId planks = CachedMesh(MeshKey("home", "door-planks", {width, height}), [width, height] {
        MeshKit kit;
        // For a width of 4 the planks are centred at 0.5, 1.5, 2.5 and 3.5, each 0.94 wide, which
        // leaves gaps of 0.06.
        for (int i = 0; i < 4; ++i) {
            const float w = width / 4;
            kit.Block({w * (float(i) + 0.5f), height / 2, 0}, {w * 0.94f, height, 0.35f}, engine::kIdentityQuat, 0.05f);
        }
        return kit.data();
    });
    MeshId bands = CachedMesh(MeshKey("home", "door-bands", {width, height}), [width, height] {
        MeshKit kit;
        // The bands are 0.45 deep against the planks' 0.35, so they stand out 0.05 on both faces.
        for (float y : {height * 0.2f, height * 0.8f}) kit.Box({width / 2, y, 0}, {width, 0.28f, 0.45f});
        kit.Rod({width / 2, height * 0.2f, 0}, {width * 0.95f, height * 0.8f, 0}, 0.12f);
        return kit.data();
    });
    SceneObject& wing = Node(pivot.transform(), "Wing");
    wing.transform().SetLocalScale({side, 1, 1});
    Draw(Node(wing.transform(), "Planks"), planks, Paint(kDoor));
    Draw(Node(wing.transform(), "Bands"), bands, Paint(kDoorMetal));
}

void BuildBrokenBase(SceneObject& root, const BaseLayout& layout) {
    // One box mesh serves all the chunks, with Part's scale giving each its size. Every chunk is
    // its own object under root and can therefore be moved separately.
    MeshId chunk = BeveledBoxMesh(0.1f);
    // Runs on from wall to wall, so no two chunks share a name.
    int made = 0;
    // Each wall run in chunks about 2.6 units long, each chunk in a lower and an upper half.
    for (const engine::Vec4& run : WallRuns(layout)) {
        const Vec3 a{run.x, 0, run.y}, b{run.z, 0, run.w};
        const float length = glm::length(b - a);
        // A run of 10 gives 3 chunks spaced 3.33 apart. The minimum of 1 keeps the division below
        // valid.
        const int count = std::max(1, int(length / 2.6f));
        const Vec3 step = (b - a) / float(count);
        const bool alongX = std::abs(step.x) > std::abs(step.z);
        // Chunks along x are a thickness longer than their spacing, so the end ones cover the
        // corners; those along z need no such extra.
        const float pieceLength = glm::length(step) + (alongX ? layout.wallThickness : 0);
        for (int i = 0; i < count; ++i) {
            const Vec3 at = a + step * (float(i) + 0.5f);
            for (int half = 0; half < 2; ++half) {
                // For a wall 4 high each half is 2, centred at 1 and 3. The upper half takes the
                // trim colour.
                const float h = layout.wallHeight / 2;
                const Vec3 size = alongX ? Vec3{pieceLength, h, layout.wallThickness}
                                         : Vec3{layout.wallThickness, h, pieceLength};
                Part(root.transform(), "Chunk " + std::to_string(made++), chunk, Paint(half ? kWallTrim : kWall),
                     {at.x, h * (float(half) + 0.5f), at.z}, size);
            }
        }
    }
}

void BuildFuelCan(SceneObject& root) {
    SceneObject& body = Node(root.transform(), "Fuel can", {0, 0.9f, 0});
    MeshId can = CachedMesh("home/fuel-can", [] {
        MeshKit kit;
        kit.Block({0, 0, 0}, {0.8f, 1.0f, 0.38f}, engine::kIdentityQuat, 0.14f);
        kit.Rod({-0.25f, 0.62f, 0}, {0.12f, 0.62f, 0}, 0.07f);   // the handle
        kit.Cylinder({0.26f, 0.6f, 0}, {0.16f, 0.22f, 0.16f}, Euler(0, 0, -25), 8);  // the spout
        return kit.data();
    });
    MeshId bolt = CachedMesh("home/fuel-bolt", [] {
        MeshKit kit;  // a lightning bolt on both faces
        // The can is 0.38 deep, so its faces are at 0.19. A plate 0.02 thick centred at 0.2 rests
        // right on the face.
        for (float z : {0.2f, -0.2f}) {
            kit.Box({0.05f, 0.18f, z}, {0.14f, 0.36f, 0.02f}, Euler(0, 0, -20));
            kit.Box({-0.04f, -0.16f, z}, {0.14f, 0.36f, 0.02f}, Euler(0, 0, -20));
            kit.Box({0.0f, 0.01f, z}, {0.3f, 0.1f, 0.02f});
        }
        return kit.data();
    });
    // Draw returns the new renderer, so it can take the shadow at once. The can alone carries it;
    // a second one from the bolt would darken the same spot twice.
    CastBlobShadow(Draw(Node(body.transform(), "Can"), can, Glow(kFuel, 0.45f)), 0.6f, 0.25f);
    Draw(Node(body.transform(), "Bolt"), bolt, Glow(0xfff3bf, 0.9f));
    // Hover goes on the body and not on root, which leaves root's own placement to the caller.
    auto& hover = body.AddComponent<Hover>();
    hover.bobHeight = 0.2f;
    hover.bobPeriod = 1.3f;
    hover.spinSpeed = 90;
}

void BuildSpikedBomb(SceneObject& root) {
    SceneObject& body = Node(root.transform(), "Bomb", {0, 0.9f, 0});
    MeshId ball = CachedMesh("home/bomb-ball", [] {
        MeshKit kit;
        kit.Sphere({0, 0, 0}, Vec3(0.9f), engine::kIdentityQuat, 12, 8);
        return kit.data();
    });
    MeshId spikes = CachedMesh("home/bomb-spikes", [] {
        MeshKit kit;
        // Spikes all round, along the axes and the cube's corners.
        std::vector<Vec3> out = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}};
        // Corner directions are normalised so that these spikes sit as far out as those on the
        // axes: unnormalised, 0.52 would become about 0.9. The list has no spike straight up,
        // where the cap and spark go.
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f})
                for (float z : {-1.0f, 1.0f}) out.push_back(glm::normalize(Vec3{x, y, z}));
        for (const Vec3& d : out) kit.Cone(d * 0.52f, {0.2f, 0.3f, 0.2f}, RotationFromUp(d), 6);
        kit.Cylinder({0, 0.48f, 0}, {0.22f, 0.14f, 0.22f}, engine::kIdentityQuat, 8);  // the fuse's cap
        return kit.data();
    });
    // A separate mesh because the spark has its own glowing material.
    MeshId spark = CachedMesh("home/bomb-spark", [] {
        MeshKit kit;
        kit.Sphere({0, 0.62f, 0}, Vec3(0.16f), engine::kIdentityQuat, 6, 4);
        return kit.data();
    });
    CastBlobShadow(Draw(Node(body.transform(), "Ball"), ball, Glow(kBomb, 0.2f)), 0.6f, 0.25f);
    Draw(Node(body.transform(), "Spikes"), spikes, Paint(0x3a3d4a));
    Draw(Node(body.transform(), "Spark"), spark, Glow(0xffd43b, 1.0f));
    auto& hover = body.AddComponent<Hover>();
    hover.bobHeight = 0.12f;
    hover.bobPeriod = 0.9f;
    hover.pulse = 0.08f;
    hover.pulsePeriod = 0.5f;
}

engine::ParticleSystem& BuildSparkleBurst(SceneObject& root, unsigned color) {
    auto& p = root.AddComponent<engine::ParticleSystem>();
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 1;
    p.rateOverTime = 0;
    p.bursts = {engine::ParticleBurst{0, engine::FloatRange(24), 1, 0.01f}};
    // Room for two full bursts of 24, should one start while the last is still fading.
    p.maxParticles = 48;
    p.startLifetime = {0.5f, 0.9f};
    p.startSpeed = {2, 4};
    p.startSize = {0.3f, 0.55f};
    p.startColor = engine::ColorFromHex(color);
    p.additive = true;
    p.gravityModifier = -0.4f;  // they rise
    p.shape.kind = engine::ParticleShapeKind::Sphere;
    p.shape.radius = 1.2f;
    // Sparkles hold 0.8 of their alpha until 60% of their life, then fade out fast. White keys
    // leave the caller's colour unchanged.
    p.colorOverLifetime = {{{0, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 0.8f}}, {1, {1, 1, 1, 0}}}};
    return p;
}

}  // namespace scene::art

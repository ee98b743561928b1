#include "scene/art/ObstacleArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/graphics/SharedMeshes.h"
#include "scene/art/ArtMaterials.h"
#include "scene/art/ArtParts.h"
#include "scene/art/MeshKit.h"
#include "scene/art/TrimmedShapes.h"

namespace scene::art {

using engine::Euler;
using engine::kIdentityQuat;
using engine::MeshData;
using engine::MeshId;
using engine::Quat;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Seen small, every block of an obstacle is a plain box. Round things in a cluster (drums, cones) keep their
// finer facets and ribs only close up: below this size a rib or a facet's edge is under a pixel.
constexpr FormSizes kRoundClusterForms{.coarseBelow = 40, .coarseBlocksAsBoxes = true};
// Obstacles spanning the road are wide and their bevels and spikes small: those go at a larger size on
// screen than a cluster's.
constexpr FormSizes kSpanForms{.coarseBelow = 90, .coarseBlocksAsBoxes = true};
// Nine small round tyres: their facets go long before the stack is small.
constexpr FormSizes kTyreStackForms{.coarseBelow = 30};

// An oil drum standing on the origin: 0.95 tall, with two rolling ribs; seen small, a plain can (its hazard
// band and lid are the bands' mesh, with the same facets).
constexpr int kDrumSides = 10;
MeshData Drum() {
    const float r = 0.36f;
    if (CoarseShapes::active()) return shapes::Lathe({{0, 0}, {0, r}, {0.95f, r}, {0.95f, 0}}, kDrumSides);
    return shapes::Lathe({{0, 0}, {0, r}, {0.3f, r}, {0.32f, r + 0.025f}, {0.36f, r}, {0.6f, r}, {0.62f, r + 0.025f},
                          {0.66f, r}, {0.95f, r}, {0.95f, 0}},
                         kDrumSides);
}

// A drum's hazard band, proud of the can, and its lid just over the top: the band's edges and the lid's
// underside lie against the can.
MeshData DrumBandAndLid() {
    MeshKit kit;
    kit.Add(shapes::Lathe({{0.42f, 0.365f}, {0.54f, 0.365f}}, kDrumSides), {0, 0, 0});
    kit.Add(shapes::Lathe({{0.96f, 0.3f}, {0.96f, 0}}, kDrumSides), {0, 0, 0});
    return kit.data();
}

// A traffic cone on its foot, a flat octagon 0.56 across the flats, 0.8 tall. The cone's underside and
// the foot's lie on what is below.
MeshData TrafficCone() {
    MeshKit kit;
    kit.Add(shapes::Lathe({{0.05f, 0.24f}, {0.8f, 0.045f}, {0.82f, 0}}, 8), {0, 0, 0});
    kit.Add(shapes::Lathe({{0, 0.303f}, {0.06f, 0.303f}, {0.06f, 0}}, 8), {0, 0, 0}, {1, 1, 1}, Euler(0, 22.5f, 0));
    return kit.data();
}

// The cone's two white rings: only their outsides show.
MeshData ConeBands() {
    MeshKit kit;
    for (float y : {0.3f, 0.52f}) {
        float r = 0.24f + (0.045f - 0.24f) * (y - 0.05f) / 0.75f;
        kit.Add(shapes::Lathe({{y - 0.05f, r + 0.012f}, {y + 0.05f, r - 0.012f}}, 8), {0, 0, 0});
    }
    return kit.data();
}

// A tyre lying flat in a stack, 1 across, 0.28 high: its rounded outside and the outer edge of its top
// (the stacks are jumbled, so a tyre's edge shows past the one above it); the rest lies against its
// neighbours. The top tyre of a stack shows its whole top (the rim covers the hole). Seen small, the
// outside is a plain band and only the top tyre shows its top (the others' edges are under a pixel).
MeshData StackedTyre(bool top) {
    std::vector<Vec2> profile;
    if (CoarseShapes::active()) profile = {{-0.14f, 0.47f}, {0.14f, 0.47f}};
    else profile = {{-0.14f, 0.42f}, {-0.1f, 0.5f}, {0.1f, 0.5f}, {0.14f, 0.42f}};
    if (top || !CoarseShapes::active()) profile.push_back({0.14f, top ? 0.24f : 0.34f});
    return shapes::Lathe(profile, 10);
}

// A stripe painted round a beam: its front, back, top and underside; its slanted ends lie inside the
// beam's paint.
MeshData BeamStripe(const std::vector<Vec2>& outline, float depth) {
    MeshData stripe = shapes::Prism(outline, depth);
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec2 edge = outline[(i + 1) % outline.size()] - outline[i];
        if (std::fabs(edge.x) > std::fabs(edge.y)) continue;  // the top and the underside stay
        Vec2 centre = 0.5f * (outline[i] + outline[(i + 1) % outline.size()]);
        Vec2 out{edge.y, -edge.x};
        if (glm::dot(out, centre) < 0) out = -out;
        stripe = trimmed::WithoutFaces(stripe, {out.x, out.y, 0});
    }
    return stripe;
}

// A cached mesh laid over another one (a drum's band over its can, a cone's rings, a tyre stack's rims):
// both lose their facets together, or a coarser band would sink into a finer can. Sizes on screen go with
// each mesh's own radius, so the overlay's sizes are `under`'s scaled by its radius to `under`'s.
MeshId CachedOverlay(const std::string& key, MeshId under, const std::function<MeshData()>& build, FormSizes sizes) {
    const MeshData shape = build();
    const Vec3 centre = engine::Meshes::ComputeBounds(shape).Center();
    float radius2 = 0;
    for (const Vec3& p : shape.positions) radius2 = std::max(radius2, glm::dot(p - centre, p - centre));
    const float ratio = std::sqrt(radius2) / std::max(engine::SharedMeshes().BoundingRadius(under), 1e-3f);
    if (sizes.farBelow <= 0) sizes.farBelow = sizes.coarseBelow * kFarFraction;
    sizes.coarseBelow *= ratio;
    sizes.farBelow *= ratio;
    sizes.keepFar = true;  // every form the mesh below takes, even where it saves the overlay little
    return CachedMesh(key, build, sizes);
}

// Obstacles stand unturned on the road and only the cameras behind them see them: what faces away from
// all of those (their backs, undersides, the far side of a drum) is left out.
MeshData Seen(const MeshKit& kit) { return trimmed::SeenFrom(kit.data()); }

void Drawn(SceneObject& root, const char* name, MeshId mesh, engine::SharedMaterial material, float shadow = 0) {
    engine::MeshRenderer& r = Draw(Node(root.transform(), name), mesh, std::move(material));
    if (shadow > 0) CastBlobShadow(r, shadow, 0.28f);
}

}  // namespace

void BuildSideObstacle(SceneObject& root, SideObstacleKind kind) {
    switch (kind) {
        case SideObstacleKind::Barrels: {
            struct Placed {
                Vec3 at;
                Quat turn;
            };
            const Placed drums[] = {{{-0.5f, 0, 0.1f}, kIdentityQuat},
                                    {{0.35f, 0, -0.35f}, Euler(0, 30, 0)},
                                    {{0.25f, 0, 0.55f}, Euler(0, 70, 0)},
                                    {{-0.9f, 0.36f, -0.75f}, Euler(0, 60, 90)}};
            MeshId body = CachedMesh(MeshKey("obstacle", "barrels"), [&] {
                MeshKit kit;
                for (const Placed& p : drums) kit.Add(Drum(), p.at, {1, 1, 1}, p.turn);
                return Seen(kit);
            }, kRoundClusterForms);
            MeshId bands = CachedOverlay(MeshKey("obstacle", "barrel-bands"), body, [&] {
                MeshKit kit;
                // A yellow hazard band round each drum, and its lid.
                for (const Placed& p : drums) kit.Add(DrumBandAndLid(), p.at, {1, 1, 1}, p.turn);
                return Seen(kit);
            }, kRoundClusterForms);
            Drawn(root, "Drums", body, Paint(0xe8453c), 1.5f);
            Drawn(root, "Bands", bands, Paint(0xffd43b));
            break;
        }
        case SideObstacleKind::Crates: {
            struct Crate {
                Vec3 at;
                float size, yaw;
            };
            const Crate crates[] = {{{-0.55f, 0.45f, 0}, 0.9f, 4},   {{0.45f, 0.45f, 0.1f}, 0.9f, -6},
                                    {{0, 0.45f, 0.95f}, 0.85f, 12},  {{-0.1f, 1.32f, 0.05f}, 0.85f, 18},
                                    {{0.95f, 0.35f, -0.85f}, 0.7f, 30}};
            MeshId boards = CachedMesh(MeshKey("obstacle", "crates"), [&] {
                MeshKit kit;
                // Plain boxes: the battens along every edge cover where a chamfer would be.
                for (const Crate& c : crates) kit.Box(c.at, Vec3(c.size), Euler(0, c.yaw, 0));
                return Seen(kit);
            });
            MeshId frames = CachedMesh(MeshKey("obstacle", "crate-frames"), [&] {
                MeshKit kit;
                // Darker battens along each edge, standing a little proud of the boards. A batten shows
                // its two outer faces: the others lie in the boards, and its ends in the battens it meets.
                auto sideOf = [](int axis, float sign) {
                    return uint8_t(1u << (2 * axis + (sign > 0 ? 1 : 0)));  // kLeft/kRight, kBottom/kTop, kFront/kBack
                };
                for (const Crate& c : crates) {
                    Quat q = Euler(0, c.yaw, 0);
                    float h = c.size * 0.5f, t = c.size * 0.12f;
                    for (int axis = 0; axis < 3; ++axis)
                        for (float a : {-1.0f, 1.0f})
                            for (float b : {-1.0f, 1.0f}) {
                                Vec3 at{0, 0, 0}, size{t, t, t};
                                int u = (axis + 1) % 3, v = (axis + 2) % 3;
                                at[u] = a * (h - t * 0.45f);
                                at[v] = b * (h - t * 0.45f);
                                size[axis] = c.size * 1.01f;
                                kit.Add(trimmed::Box(sideOf(u, a) | sideOf(v, b)), c.at + q * at, size, q);
                            }
                    // A diagonal brace across the front and back, its face against the boards left out.
                    for (float zf : {-1.0f, 1.0f})
                        kit.Add(trimmed::Box(trimmed::kAllSides & ~sideOf(2, -zf)), c.at + q * Vec3(0, 0, zf * (h + t * 0.1f)),
                                {c.size * 1.25f, t, t * 0.5f}, q * Euler(0, 0, 45));
                }
                return Seen(kit);
            }, {.hiddenBelow = 10});  // a pixel wide by then
            Drawn(root, "Boards", boards, Paint(0xe6b06e), 1.5f);
            Drawn(root, "Battens", frames, Paint(0xa8703f));
            break;
        }
        case SideObstacleKind::Cones: {
            const Vec3 at[] = {{-0.9f, 0, -0.3f}, {-0.2f, 0, 0.5f}, {0.6f, 0, -0.2f}, {1.1f, 0, 0.7f}, {0.1f, 0, -0.9f}};
            MeshId cones = CachedMesh(MeshKey("obstacle", "cones"), [&] {
                MeshKit kit;
                for (const Vec3& p : at) kit.Add(TrafficCone(), p);
                // A striped A-frame sign behind them.
                kit.Block({0.2f, 0.55f, 0.15f}, {1.7f, 0.5f, 0.08f}, Euler(-8, 0, 0), 0.15f);
                return Seen(kit);
            }, kRoundClusterForms);
            MeshId bands = CachedOverlay(MeshKey("obstacle", "cone-bands"), cones, [&] {
                MeshKit kit;
                for (const Vec3& p : at) kit.Add(ConeBands(), p);
                // Stripes round the sign's board (their backs face away from the road), and its two thin legs.
                const MeshData stripe =
                    trimmed::WithoutFaces(shapes::Prism({{-0.12f, -0.24f}, {0.08f, -0.24f}, {0.12f, 0.24f}, {-0.08f, 0.24f}}, 0.1f), {0, 0, 1});
                for (int i = 0; i < 4; ++i) kit.Add(stripe, {-0.45f + 0.42f * float(i), 0.55f, 0.13f}, {1, 1, 1}, Euler(-8, 0, 0));
                for (float x : {-0.5f, 0.9f}) kit.Rod({x, 0.0f, 0.35f}, {x, 0.8f, 0.15f}, 0.035f, 4);
                return Seen(kit);
            }, {.coarseBelow = kRoundClusterForms.coarseBelow, .hiddenBelow = 8, .coarseBlocksAsBoxes = true});
            Drawn(root, "Cones", cones, Paint(0xff7b29), 1.4f);
            Drawn(root, "Bands", bands, Paint(0xfafafa));
            break;
        }
        case SideObstacleKind::Tyres: {
            const Vec3 stacks[] = {{-0.6f, 0, 0}, {0.5f, 0, 0.3f}, {-0.05f, 0, -0.75f}};
            const int heights[] = {3, 2, 4};
            MeshId tyres = CachedMesh(MeshKey("obstacle", "tyres"), [&] {
                MeshKit kit;
                for (int s = 0; s < 3; ++s)
                    for (int i = 0; i < heights[s]; ++i)
                        kit.Add(StackedTyre(i == heights[s] - 1), stacks[s] + Vec3(0.03f * float(i % 2), 0.14f + 0.28f * float(i), 0),
                                {1, 1, 1}, Euler(0, 20.0f * float(i), 0));
                return Seen(kit);
            }, kTyreStackForms);
            MeshId rims = CachedOverlay(MeshKey("obstacle", "tyre-rims"), tyres, [&] {
                MeshKit kit;
                // A yellow disc over the hole of each stack's top tyre.
                for (int s = 0; s < 3; ++s)
                    kit.Add(shapes::Lathe({{0.28f * float(heights[s]) + 0.004f, 0.26f}, {0.28f * float(heights[s]) + 0.004f, 0}}, 10),
                            stacks[s] + Vec3(0.03f * float((heights[s] - 1) % 2), 0, 0));  // over the top tyre's hole
                return Seen(kit);
            }, kTyreStackForms);
            Drawn(root, "Tyres", tyres, Paint(0x33353f), 1.4f);
            Drawn(root, "Rims", rims, Paint(0xffd43b));
            break;
        }
    }
}

void BuildAlignedObstacle(SceneObject& root, AlignedObstacleKind kind, float width) {
    const float half = width * 0.5f;
    if (kind == AlignedObstacleKind::Barrier) {
        MeshId frame = CachedMesh(MeshKey("obstacle", "barrier-frame", {width}), [=] {
            MeshKit kit;
            for (float x : {-half + 0.3f, half - 0.3f}) {
                kit.Rod({x, 0, -0.45f}, {x, 1.3f, 0}, 0.07f);
                kit.Rod({x, 0, 0.45f}, {x, 1.3f, 0}, 0.07f);
                kit.Block({x, 0.05f, 0}, {0.3f, 0.1f, 1.1f}, kIdentityQuat, 0.2f);
            }
            return Seen(kit);
        }, kSpanForms);
        MeshId white = CachedMesh(MeshKey("obstacle", "barrier-white", {width}), [=] {
            MeshKit kit;
            kit.Block({0, 1.05f, -0.08f}, {width, 0.42f, 0.12f}, kIdentityQuat, 0.15f);
            kit.Block({0, 0.45f, -0.08f}, {width * 0.9f, 0.28f, 0.1f}, kIdentityQuat, 0.15f);
            return Seen(kit);
        }, kSpanForms);
        MeshId red = CachedMesh(MeshKey("obstacle", "barrier-red", {width}), [=] {
            MeshKit kit;
            // Slanted red bands painted on the white boards' faces, just in front of them.
            const MeshData upper = trimmed::OnlyFaces(shapes::Prism({{-0.3f, -0.2f}, {0.02f, -0.2f}, {0.3f, 0.2f}, {-0.02f, 0.2f}}, 0.13f),
                                                      {0, 0, -1});
            const MeshData lower = trimmed::OnlyFaces(shapes::Prism({{-0.22f, -0.13f}, {0.0f, -0.13f}, {0.22f, 0.13f}, {0.0f, 0.13f}}, 0.11f),
                                                      {0, 0, -1});
            int bands = int(width / 0.9f);
            for (int i = 0; i < bands; ++i) {
                float x = -half + 0.45f + 0.9f * float(i);
                kit.Add(upper, {x, 1.05f, -0.085f});
                if (std::fabs(x) < half * 0.9f - 0.3f) kit.Add(lower, {x, 0.45f, -0.085f});
            }
            return Seen(kit);
        });
        MeshId lamps = CachedMesh(MeshKey("obstacle", "barrier-lamps", {width}), [=] {
            MeshKit kit;
            for (float x : {-half + 0.3f, half - 0.3f}) kit.Cylinder({x, 1.38f, -0.08f}, {0.22f, 0.2f, 0.22f}, kIdentityQuat, 8);
            return Seen(kit);
        });
        engine::MeshRenderer& board = Draw(Node(root.transform(), "Boards"), white, Paint(0xfafafa));
        CastBlobShadow(board, half * 0.8f, 0.22f);
        Draw(Node(root.transform(), "Bands"), red, Paint(0xf03e3e));
        Draw(Node(root.transform(), "Frame"), frame, Paint(0x4d5566));
        Draw(Node(root.transform(), "Lamps"), lamps, Glow(0xffa94d, 0.8f));
    } else {
        MeshId bar = CachedMesh(MeshKey("obstacle", "spike-bar", {width}), [=] {
            MeshKit kit;
            kit.Block({0, 0.08f, 0}, {width, 0.16f, 0.5f}, kIdentityQuat, 0.2f);
            return Seen(kit);
        }, kSpanForms);
        MeshId spikes = CachedMesh(MeshKey("obstacle", "spikes", {width}), [=] {
            MeshKit kit;
            // Two staggered rows of four-sided spikes, their bases sunk in the bar; seen small, three-sided
            // ones, and from far off one row.
            const MeshData spike = trimmed::Spike(CoarseShapes::active() ? 3 : 4);
            int n = int(width / 0.42f);
            for (int i = 0; i < n; ++i) {
                float x = -half + 0.21f + 0.42f * float(i);
                if (CoarseShapes::far()) kit.Add(spike, {x, 0.32f, 0}, {0.2f, 0.34f, 0.2f}, Euler(0, 45, 0));
                else
                    for (float z : {-0.12f, 0.12f})
                        kit.Add(spike, {x + (z > 0 ? 0.1f : -0.1f), 0.32f, z}, {0.18f, 0.34f, 0.18f}, Euler(0, 45, 0));
            }
            return Seen(kit);
        }, kSpanForms);
        MeshId ends = CachedMesh(MeshKey("obstacle", "spike-ends", {width}), [=] {
            MeshKit kit;
            for (float x : {-half, half}) kit.Block({x, 0.12f, 0}, {0.5f, 0.24f, 0.6f}, kIdentityQuat, 0.2f);
            return Seen(kit);
        }, kSpanForms);
        Draw(Node(root.transform(), "Bar"), bar, Paint(0x3a3d4a));
        Draw(Node(root.transform(), "Spikes"), spikes, Glow(palette::kChrome, 0.15f));
        Draw(Node(root.transform(), "Ends"), ends, Paint(0xffd43b));
    }
}

HammerParts BuildHammer(SceneObject& root, float span, float period) {
    const float half = span * 0.5f, top = 6.4f;
    MeshId gantry = CachedMesh(MeshKey("obstacle", "gantry", {span}), [=] {
        MeshKit kit;
        for (float x : {-half, half}) {
            kit.Block({x, top / 2, 0}, {0.6f, top, 0.6f}, kIdentityQuat, 0.15f);
            kit.Block({x, 0.15f, 0}, {1.0f, 0.3f, 1.0f}, kIdentityQuat, 0.2f);
        }
        kit.Block({0, top + 0.25f, 0}, {span + 0.6f, 0.5f, 0.6f}, kIdentityQuat, 0.15f);
        return Seen(kit);
    }, kSpanForms);
    MeshId stripes = CachedMesh(MeshKey("obstacle", "gantry-stripes", {span}), [=] {
        MeshKit kit;
        const MeshData stripe = BeamStripe({{-0.35f, -0.26f}, {0.05f, -0.26f}, {0.35f, 0.26f}, {-0.05f, 0.26f}}, 0.62f);
        for (float x = -half + 0.4f; x < half; x += 1.2f) kit.Add(stripe, {x, top + 0.25f, 0});
        return Seen(kit);
    }, kSpanForms);
    Draw(Node(root.transform(), "Gantry"), gantry, Paint(0xffc234));
    Draw(Node(root.transform(), "Stripes"), stripes, Paint(0x3a3d4a));

    SceneObject& pivot = Node(root.transform(), "Pivot", {0, top, 0});
    MeshId arm = CachedMesh(MeshKey("obstacle", "hammer-arm"), [=] {
        MeshKit kit;
        kit.Cylinder({0, 0, 0}, {0.5f, 0.5f, 0.5f}, engine::Euler(90, 0, 0), 10);
        kit.Rod({0, 0, 0}, {0, -4.4f, 0}, 0.12f);
        return kit.data();
    });
    MeshId head = CachedMesh(MeshKey("obstacle", "hammer-head"), [=] {
        MeshKit kit;
        kit.Cylinder({0, -5.0f, 0}, {1.3f, 2.0f, 1.3f}, engine::Euler(0, 0, 90), 12);
        return kit.data();
    });
    MeshId caps = CachedMesh(MeshKey("obstacle", "hammer-caps"), [=] {
        MeshKit kit;
        for (float x : {-1.0f, 1.0f}) kit.Cylinder({x * 1.02f, -5.0f, 0}, {1.4f, 0.16f, 1.4f}, engine::Euler(0, 0, 90), 12);
        kit.Cylinder({0, -5.0f, 0}, {1.36f, 0.3f, 1.36f}, engine::Euler(0, 0, 90), 12);
        return kit.data();
    });
    Draw(Node(pivot.transform(), "Arm"), arm, Paint(0x4d5566));
    CastBlobShadow(Draw(Node(pivot.transform(), "Head"), head, Paint(0xf03e3e)), 1.1f, 0.3f);
    Draw(Node(pivot.transform(), "Caps"), caps, Glow(palette::kChrome, 0.12f));

    HammerParts parts;
    parts.pivot = engine::Ref<engine::Transform>(pivot.transform());
    parts.smokePoint = engine::Ref<engine::Transform>(Node(root.transform(), "SmokePoint", {0, 0.2f, 0}).transform());
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(HammerSwing::MakeController(period));
    animator.SetEnabled(false);
    auto& swing = root.AddComponent<HammerSwing>();
    swing.pivot = parts.pivot;
    swing.axis = {0, 0, 1};
    swing.amplitude = 55;
    parts.animator = engine::Ref<engine::Animator>(animator);
    parts.swing = engine::Ref<HammerSwing>(swing);
    return parts;
}

}  // namespace scene::art

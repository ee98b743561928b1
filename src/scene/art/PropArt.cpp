#include "scene/art/PropArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/rendering/WorldText.h"
#include "scene/art/ArtMaterials.h"
#include "scene/art/ArtParts.h"
#include "scene/art/MeshKit.h"
#include "scene/art/TrimmedShapes.h"

namespace scene::art {

using engine::Euler;
using engine::kIdentityQuat;
using engine::MeshId;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

namespace {

int Wrap(int v, int n) { return ((v % n) + n) % n; }

// A cached mesh whose coarse and far forms are stretched to the full form's bounds. A lump's fewer facets
// reach less far out (a pentagon is narrower than a heptagon), so a rock or a crown would shrink by a
// few pixels as it changes form; fitted, it keeps its outline. (CachedMesh builds the full form first.)
MeshId FittedMesh(const std::string& key, const std::function<engine::MeshData()>& build, const FormSizes& sizes = {}) {
    engine::MeshBounds full;
    return CachedMesh(key, [&] {
        engine::MeshData data = build();
        if (!CoarseShapes::active()) {
            full = engine::Meshes::ComputeBounds(data);
            return data;
        }
        const engine::MeshBounds own = engine::Meshes::ComputeBounds(data);
        const Vec3 scale = full.Size() / glm::max(own.Size(), Vec3(1e-4f));
        MeshKit fitted;
        fitted.Add(data, full.Center() - own.Center() * scale, scale);
        return fitted.data();
    }, sizes);
}

// Fences and lamp posts are long and thin: their posts are a pixel or two wide while the whole prop still
// spans a good part of the screen, so they lose their facets and bevels at a larger size than the rest.
constexpr FormSizes kThinPropForms{.coarseBelow = 70, .coarseBlocksAsBoxes = true};

// The scenery's own little generator: props must not draw from the game's shared random numbers.
struct Scatter {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1 << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

}  // namespace

void BuildTree(SceneObject& root, int variant) {
    variant = Wrap(variant, kTreeVariantCount);
    static const unsigned leaves[kTreeVariantCount] = {0x3fae5a, 0x66c94f, 0x4cbb62, 0xff9cc6, 0xf7a13e};
    MeshId trunk = CachedMesh(MeshKey("prop", "tree-trunk", {float(variant)}), [variant] {
        MeshKit kit;
        // Its foot is in the ground and its top in the crown.
        float h = variant == 2 ? 1.6f : 1.3f;
        kit.Add(trimmed::Tube(CoarseShapes::Segments(6)), {0, h / 2, 0}, {0.32f, h, 0.32f});
        // A branch from the trunk into the crown: seen small, its ends are inside the two.
        if (variant == 1 || variant == 3 || variant == 4) kit.Strut({0, 1.0f, 0}, {0.5f, 1.7f, 0.1f}, 0.09f);
        return kit.data();
    });
    MeshId crown = FittedMesh(MeshKey("prop", "tree-crown", {float(variant)}), [variant] {
        MeshKit kit;
        switch (variant) {
            case 0: {  // pine: three stacked cones (their undersides face the ground or lie in the cone below)
                const engine::MeshData cone = trimmed::Spike(CoarseShapes::Segments(7));
                kit.Add(cone, {0, 2.0f, 0}, {2.4f, 1.9f, 2.4f});
                kit.Add(cone, {0, 3.0f, 0}, {1.9f, 1.7f, 1.9f}, Euler(0, 25, 0));
                kit.Add(cone, {0, 3.9f, 0}, {1.3f, 1.5f, 1.3f}, Euler(0, 50, 0));
                break;
            }
            case 1:  // round: a cluster of lumps
            case 3:  // blossom: the same in pink
            case 4:  // autumn: the same in orange
                kit.Add(shapes::Rock(11u + uint32_t(variant), 0.12f), {0, 2.4f, 0}, {2.4f, 2.6f, 2.4f});
                if (CoarseShapes::far()) break;  // from far off, one lump filling the cluster's outline
                kit.Add(shapes::Rock(21u + uint32_t(variant), 0.12f), {0.7f, 2.0f, 0.3f}, {1.4f, 1.6f, 1.4f});
                kit.Add(shapes::Rock(31u + uint32_t(variant), 0.12f), {-0.6f, 2.1f, -0.3f}, {1.5f, 1.6f, 1.5f});
                break;
            default:  // poplar: tall and narrow
                kit.Add(shapes::Rock(41u, 0.1f), {0, 3.0f, 0}, {1.3f, 4.2f, 1.3f});
                break;
        }
        return kit.data();
    }, {.farBelow = 16});  // the crown's far form is its outline: good to well into the fog
    Draw(Node(root.transform(), "Trunk"), trunk, Paint(0x9a6a4a));
    CastBlobShadow(Draw(Node(root.transform(), "Crown"), crown, Paint(leaves[variant])), variant == 2 ? 0.9f : 1.4f, 0.25f);
}

void BuildBush(SceneObject& root, int variant) {
    variant = Wrap(variant, kBushVariantCount);
    MeshId leaves = FittedMesh(MeshKey("prop", "bush"), [] {
        MeshKit kit;
        kit.Add(shapes::Rock(51u, 0.15f), {0, 0.45f, 0}, {1.3f, 1.1f, 1.2f});
        if (CoarseShapes::far()) return kit.data();  // from far off, one lump filling the bush's outline
        kit.Add(shapes::Rock(52u, 0.15f), {0.6f, 0.35f, 0.2f}, {0.9f, 0.8f, 0.9f});
        kit.Add(shapes::Rock(53u, 0.15f), {-0.55f, 0.3f, -0.1f}, {0.8f, 0.7f, 0.8f});
        return kit.data();
    });
    Draw(Node(root.transform(), "Leaves"), leaves, Paint(variant ? 0x58c45a : 0x47b04f));
    if (variant == 1) {
        MeshId flowers = CachedMesh(MeshKey("prop", "bush-flowers"), [] {
            MeshKit kit;
            const Vec3 at[] = {{0.2f, 0.95f, 0.3f}, {-0.3f, 0.85f, 0.45f}, {0.7f, 0.7f, 0.5f}, {-0.7f, 0.6f, 0.2f}, {0.4f, 0.8f, -0.3f}};
            for (const Vec3& p : at) kit.Sphere(p, {0.16f, 0.16f, 0.16f}, kIdentityQuat, 6, 3);
            return kit.data();
        }, {.hiddenBelow = 6});  // dots of a pixel or less by then
        Draw(Node(root.transform(), "Flowers"), flowers, Paint(0xfff07a));
    }
}

void BuildRock(SceneObject& root, int variant) {
    variant = Wrap(variant, kRockVariantCount);
    MeshId rock = FittedMesh(MeshKey("prop", "rock", {float(variant)}), [variant] {
        MeshKit kit;
        kit.Add(shapes::Rock(61u + uint32_t(variant), 0.22f), {0, 0.35f, 0}, {1.4f, 1.0f, 1.2f}, Euler(0, 40.0f * float(variant), 0));
        if (variant != 1) kit.Add(shapes::Rock(71u + uint32_t(variant), 0.22f), {0.8f, 0.2f, 0.3f}, {0.7f, 0.6f, 0.7f});
        return kit.data();
    });
    Draw(Node(root.transform(), "Stone"), rock, Paint(variant == 2 ? 0xb9a99a : 0xa9b0c0));
}

void BuildFence(SceneObject& root, float length) {
    MeshId fence = CachedMesh(MeshKey("prop", "fence", {length}), [length] {
        // Square pickets with pointed tops and two rails, as plain blocks: their bevels would be under a
        // pixel wherever the run's camera sees a fence. Nothing shows their undersides or the rails' ends;
        // seen small the pickets lose their points, and from far off their backs and tops too.
        using namespace trimmed;
        const uint8_t picketSides = CoarseShapes::far() ? kLeft | kRight | kFront : kAllSides & ~kBottom;
        const engine::MeshData picket = Box(picketSides), rail = Box(kLeft | kRight | kTop | kBottom), point = Spike(4);
        MeshKit kit;
        for (float z = 0; z <= length + 0.01f; z += 1.5f) {
            kit.Add(picket, {0, 0.45f, z}, {0.14f, 0.9f, 0.14f});
            if (!CoarseShapes::active()) kit.Add(point, {0, 0.95f, z}, {0.16f, 0.14f, 0.16f}, Euler(0, 45, 0));
        }
        for (float y : {0.35f, 0.7f}) kit.Add(rail, {0, y, length / 2}, {0.06f, 0.1f, length});
        // Fences stand unturned along the road: the pickets' backs and the rails' undersides face away
        // from every camera.
        return trimmed::SeenFrom(kit.data());
    }, kThinPropForms);
    Draw(Node(root.transform(), "Fence"), fence, Paint(0xfafafa));
}

void BuildLampPost(SceneObject& root, bool armTowardsMinusX) {
    MeshId pole = CachedMesh("prop/lamp-pole", [] {
        MeshKit kit;
        // The pole stands in its foot; from far off the foot is lost.
        const engine::MeshData footless = trimmed::WithoutFaces(engine::Meshes::Cylinder(CoarseShapes::Segments(8)), {0, -1, 0});
        if (!CoarseShapes::far()) kit.Add(footless, {0, 0.15f, 0}, {0.45f, 0.3f, 0.45f});
        kit.Add(footless, {0, 2.6f, 0}, {0.16f, 5.0f, 0.16f});
        kit.Rod({0, 5.0f, 0}, {-1.3f, 5.3f, 0}, 0.07f);
        kit.Block({-1.4f, 5.2f, 0}, {0.55f, 0.18f, 0.32f}, kIdentityQuat, 0.3f);
        return kit.data();
    }, kThinPropForms);
    MeshId bulb = CachedMesh("prop/lamp-bulb", [] {
        MeshKit kit;
        // Its top is inside the lamp's head.
        kit.Add(trimmed::Box(trimmed::kAllSides & ~trimmed::kTop), {-1.4f, 5.08f, 0}, {0.42f, 0.08f, 0.24f});
        return kit.data();
    });
    SceneObject& post = Node(root.transform(), "Lamp", {0, 0, 0}, Euler(0, armTowardsMinusX ? 0.0f : 180.0f, 0));
    Draw(Node(post.transform(), "Pole"), pole, Paint(0x4d5566));
    Draw(Node(post.transform(), "Bulb"), bulb, Glow(0xfff1b8, 0.9f));
}

void BuildBillboard(SceneObject& root, int variant, const std::string& text) {
    variant = Wrap(variant, kBillboardVariantCount);
    static const unsigned faces[kBillboardVariantCount] = {0xff6b6b, 0x4dabf7, 0xffc234};
    MeshId frame = CachedMesh("prop/billboard-frame", [] {
        MeshKit kit;
        kit.Block({-2.0f, 1.5f, 0.1f}, {0.25f, 3.0f, 0.25f}, kIdentityQuat, 0.2f);
        kit.Block({2.0f, 1.5f, 0.1f}, {0.25f, 3.0f, 0.25f}, kIdentityQuat, 0.2f);
        kit.Block({0, 4.0f, 0.12f}, {6.0f, 2.6f, 0.16f}, kIdentityQuat, 0.1f);
        return kit.data();
    }, {.coarseBelow = 60, .coarseBlocksAsBoxes = true});  // wide, with thin bevels
    MeshId face = CachedMesh("prop/billboard-face", [] {
        MeshKit kit;
        kit.Block({0, 4.0f, 0}, {5.6f, 2.2f, 0.1f}, kIdentityQuat, 0.1f);
        return kit.data();
    });
    Draw(Node(root.transform(), "Frame"), frame, Paint(0xf1f3f5));
    Draw(Node(root.transform(), "Face"), face, Paint(faces[variant]));
    SceneObject& label = Node(root.transform(), "Text", {0, 4.0f, -0.07f});
    auto& words = label.AddComponent<engine::WorldText>();
    words.SetText(text);
    words.size = 1.1f;
    words.color = engine::ColorFromHex(0xffffff);
}

void BuildRoadside(SceneObject& root, float length, float roadWidth, uint32_t seed, float clearance, RoadsideParts parts) {
    Scatter r{seed * 2654435761u + 12345u};
    const float edge = RoadsideEdge(roadWidth, clearance);
    static const char* const signs[] = {"RIDE!", "FULL GAS", "NO BRAKES", "GANG UP!", "TURBO"};
    int signCount = 0;
    SceneObject& side = Node(root.transform(), "Roadside");
    auto place = [&](float x, float z, float yaw) -> SceneObject& {
        SceneObject& o = Node(side.transform(), "Prop", {x, 0, z}, Euler(0, yaw, 0));
        return o;
    };
    for (float z = 0; z < length; z += 6.5f) {
        for (float s : {-1.0f, 1.0f}) {
            // Near the road: lamps at a steady beat, then a tree, bush or rock in most gaps.
            if (std::fmod(z, 39.0f) < 6.5f) BuildLampPost(place(s * (edge - 1.5f), z, 0), s > 0);
            float pick = r.Next();
            float x = s * (edge + r.Range(0, 3));
            float zz = z + r.Range(-2, 2);
            if (parts.nearRow) {
                if (pick < 0.5f) {
                    float size = r.Range(0.85f, 1.25f);
                    SceneObject& tree = place(x, zz, r.Range(0, 360));
                    tree.transform().SetLocalScale(Vec3(size));
                    BuildTree(tree, int(r.Next() * 4));
                } else if (pick < 0.72f) {
                    BuildBush(place(x, zz, r.Range(0, 360)), int(r.Next() * 2));
                } else if (pick < 0.86f) {
                    SceneObject& rock = place(x, zz, r.Range(0, 360));
                    rock.transform().SetLocalScale(Vec3(r.Range(0.8f, 1.6f)));
                    BuildRock(rock, int(r.Next() * 3));
                }
            }
            // A second, looser row further out fills the view up to the fog.
            if (r.Next() < 0.75f && parts.farRow) {
                SceneObject& far = place(s * (edge + r.Range(7, 26)), z + r.Range(-3, 3), r.Range(0, 360));
                far.transform().SetLocalScale(Vec3(r.Range(1.0f, 1.6f)));
                BuildTree(far, int(r.Next() * 4));
            }
        }
        if (std::fmod(z, 117.0f) < 6.5f && z > 20) {
            float s = (signCount % 2) ? 1.0f : -1.0f;
            BuildBillboard(place(s * (edge + 4), z, s * -12.0f), signCount, signs[signCount % 5]);
            ++signCount;
        }
        if (std::fmod(z, 78.0f) < 6.5f) {
            for (float s : {-1.0f, 1.0f}) BuildFence(place(s * (edge - 0.6f), z + 1, 0), 12);
        }
    }
}

void BuildDuck(SceneObject& root) {
    MeshId body = CachedMesh("prop/duck-body", [] {
        MeshKit kit;
        kit.Sphere({0, 0.25f, 0.1f}, {0.9f, 0.6f, 1.2f}, kIdentityQuat, 8, 5);
        kit.Sphere({0, 0.75f, -0.35f}, {0.5f, 0.5f, 0.5f}, kIdentityQuat, 8, 5);
        return kit.data();
    });
    MeshId beak = CachedMesh("prop/duck-beak", [] {
        MeshKit kit;
        kit.Cone({0, 0.72f, -0.65f}, {0.22f, 0.3f, 0.18f}, Euler(-90, 0, 0), 5);
        return kit.data();
    });
    Draw(Node(root.transform(), "Body"), body, Paint(0xffd43b));
    Draw(Node(root.transform(), "Beak"), beak, Paint(0xff8a2b));
}

SceneObject& BuildWindmill(SceneObject& root) {
    MeshId tower = CachedMesh("prop/windmill-tower", [] {
        MeshKit kit;
        kit.Cylinder({0, 2.2f, 0}, {1.6f, 4.4f, 1.6f}, kIdentityQuat, 8);
        kit.Cone({0, 5.0f, 0}, {2.0f, 1.4f, 2.0f}, kIdentityQuat, 8);
        return kit.data();
    });
    MeshId sails = CachedMesh("prop/windmill-sails", [] {
        MeshKit kit;
        for (int i = 0; i < 4; ++i) {
            const Quat turn = Euler(0, 0, 90.0f * float(i));
            kit.Block(turn * Vec3(0, 1.6f, 0), {0.5f, 3.0f, 0.06f}, turn, 0.1f);
        }
        kit.Cylinder({0, 0, 0}, {0.35f, 0.3f, 0.35f}, Euler(90, 0, 0), 6);
        return kit.data();
    });
    Draw(Node(root.transform(), "Tower"), tower, Paint(0xf4e9dc));
    SceneObject& hub = Node(root.transform(), "Sails", {0, 4.4f, -1.0f});
    Draw(hub, sails, Paint(0xffffff));
    return hub;
}

std::vector<engine::Ref<SceneObject>> BuildLookProps(SceneObject& root, int look, const std::vector<Vec3>& points) {
    look = Wrap(look, kLookPropSetCount);
    std::vector<engine::Ref<SceneObject>> sails;
    SceneObject& holder = Node(root.transform(), "Look props");
    for (size_t i = 0; i < points.size(); ++i) {
        // A fixed mix per look, by the point's number: no random numbers, the same points dress alike.
        const uint32_t n = uint32_t(i) * 2654435761u;
        const float yaw = float(n % 360u);
        const float size = 0.9f + 0.1f * float((n >> 9) % 6u);
        const int pick = int((n >> 16) % 8u);
        SceneObject& prop = Node(holder.transform(), "Prop", points[i], Euler(0, yaw, 0));
        prop.transform().SetLocalScale(Vec3(size));
        switch (look) {
            case 0:  // candy: blossom and round trees, flowering bushes
                if (pick < 4) BuildTree(prop, 3);
                else if (pick < 6) BuildTree(prop, 1);
                else BuildBush(prop, 1);
                break;
            case 1:  // peach: autumn trees, pines and stones
                if (pick < 4) BuildTree(prop, 4);
                else if (pick < 6) BuildTree(prop, 0);
                else BuildRock(prop, 2);
                break;
            default:  // mint: poplars and bushes, now and then a windmill
                if (pick < 4) BuildTree(prop, 2);
                else if (pick < 7 || i % 5 != 0) BuildBush(prop, 0);
                else {
                    prop.transform().SetLocalRotation(kIdentityQuat);  // the sails face the road's traffic
                    sails.emplace_back(BuildWindmill(prop));
                }
                break;
        }
    }
    return sails;
}

}  // namespace scene::art

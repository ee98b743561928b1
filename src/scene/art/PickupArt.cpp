#include "scene/art/PickupArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "scene/art/ArtMaterials.h"
#include "scene/art/ArtParts.h"
#include "scene/art/Hover.h"
#include "scene/art/MeshKit.h"
#include "scene/art/TrimmedShapes.h"

namespace scene::art {

using engine::Euler;
using engine::kIdentityQuat;
using engine::MeshId;
using engine::Quat;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

namespace {

engine::Color PanelColor(bool good) { return engine::ColorFromHex(good ? palette::kGood : palette::kBad, 0.45f); }
engine::SharedMaterial TrimMaterial(bool good) { return Paint(good ? 0x1c7ed6 : 0xe03131); }

}  // namespace

GateLook BuildGate(SceneObject& root, GateKind kind, float width, float height) {
    const float half = width * 0.5f;
    GateLook gate;
    gate.root = Ref<SceneObject>(root);
    MeshId posts = CachedMesh(MeshKey("pickup", "gate-posts", {width, height}), [=] {
        MeshKit kit;
        for (float x : {-half, half}) {
            kit.Block({x, height / 2, 0}, {0.55f, height, 0.55f}, kIdentityQuat, 0.25f);
            kit.Block({x, 0.12f, 0}, {0.8f, 0.24f, 0.8f}, kIdentityQuat, 0.25f);
        }
        kit.Block({0, height + 0.2f, 0}, {width + 0.55f, 0.5f, 0.5f}, kIdentityQuat, 0.3f);
        return trimmed::SeenFrom(kit.data());  // a gate stands unturned: its back faces on down the road
    }, {.coarseBelow = 60, .coarseBlocksAsBoxes = true});  // a gate is wide: its bevels go long before it is small
    MeshId lights = CachedMesh(MeshKey("pickup", "gate-lights", {width, height}), [=] {
        MeshKit kit;
        for (float x : {-half, half}) kit.Sphere({x, height + 0.55f, 0}, {0.42f, 0.42f, 0.42f}, kIdentityQuat, 7, 4);
        // A row of bulbs on the beam's face, flat to it: hexagons, a few pixels across from the run camera;
        // from far off, diamonds of a pixel or two.
        const int corners = CoarseShapes::far() ? 4 : 6;
        std::vector<engine::Vec2> outline;
        for (int i = 0; i < corners; ++i) {
            const float angle = 6.2832f * float(i) / float(corners);
            outline.push_back({0.07f * std::cos(angle), 0.07f * std::sin(angle)});
        }
        const engine::MeshData bulb = trimmed::OnlyFaces(shapes::Prism(outline, 0.01f), {0, 0, -1});
        for (float x = -half + 0.6f; x < half - 0.3f; x += 0.8f) kit.Add(bulb, {x, height + 0.2f, -0.27f});
        return trimmed::SeenFrom(kit.data());
    }, {.coarseBelow = 120, .farBelow = 60});  // small balls and bulbs on a wide gate: they lose their facets first
    engine::MeshRenderer& trim = Draw(Node(root.transform(), "Posts"), posts, TrimMaterial(true));
    gate.trim.push_back(Ref<engine::MeshRenderer>(trim));
    Draw(Node(root.transform(), "Lights"), lights, Glow(0xfff3bf, 0.8f));
    // The panel is a see-through sheet drawn before the value and the sign, so that they show on top of it
    // (world sheets and text draw in the order they were made).
    SceneObject& sheet = Node(root.transform(), "Panel", {0, height * 0.5f, -0.02f});
    auto& panel = sheet.AddComponent<engine::SpriteRenderer>();
    panel.sprite = engine::Sprite::Box();
    panel.size = {width - 0.5f, height - 0.1f};
    gate.panel = Ref<engine::SpriteRenderer>(panel);

    SceneObject& value = Node(root.transform(), "Value", {0, height * 0.42f, -0.06f});
    auto& text = value.AddComponent<engine::WorldText>();
    text.size = 2.1f;
    text.color = engine::Colors::kWhite;
    gate.valueText = Ref<engine::WorldText>(text);

    SceneObject& sign = Node(root.transform(), "Sign", {0, height * 0.8f, -0.06f});
    auto& icon = sign.AddComponent<engine::SpriteRenderer>();
    icon.sprite = engine::Sprite::Of(kind == GateKind::Bikes ? engine::IconId::Bike : engine::IconId::Coin);
    icon.size = {1.2f, 1.2f};
    icon.color = kind == GateKind::Bikes ? engine::Colors::kWhite : engine::ColorFromHex(palette::kGold);
    gate.icon = Ref<engine::SpriteRenderer>(icon);
    SetGateValue(gate, "+2", true);
    return gate;
}

void SetGateValue(const GateLook& gate, const std::string& text, bool good) {
    if (gate.valueText) gate.valueText->SetText(text);
    if (gate.panel) gate.panel->color = PanelColor(good);
    for (const Ref<engine::MeshRenderer>& r : gate.trim)
        if (r) r->SetSharedMaterial(TrimMaterial(good));
}

std::string GateValueText(float value, bool multiply) {
    long long whole = (long long)value;  // truncated towards zero, as the gang counts it
    if (multiply) return "x" + std::to_string(whole);
    return (whole > 0 ? "+" : "") + std::to_string(whole);
}

CashLook BuildCash(SceneObject& root) {
    SceneObject& spinner = Node(root.transform(), "Cash");
    MeshId bills = CachedMesh("pickup/cash-bills", [] {
        MeshKit kit;
        for (int i = 0; i < 4; ++i)
            kit.Block({0.02f * float(i % 2), -0.18f + 0.1f * float(i), 0}, {1.3f, 0.09f, 0.66f}, Euler(0, 7.0f * float(i) - 10, 0), 0.2f);
        // It spins, so every side shows in turn; but the cameras are all well above it, and each bill's
        // underside faces the one below or the road.
        return trimmed::WithoutFaces(kit.data(), {0, -1, 0});
    }, {.coarseBlocksAsBoxes = true});  // a bill's bevels are a pixel by then
    MeshId band = CachedMesh("pickup/cash-band", [] {
        MeshKit kit;
        kit.Block({0.02f, -0.03f, 0}, {0.26f, 0.44f, 0.7f}, Euler(0, 3, 0), 0.2f);
        return kit.data();
    });
    MeshId coins = CachedMesh("pickup/cash-coins", [] {
        MeshKit kit;
        for (int i = 0; i < 3; ++i) kit.Cylinder({0.75f + 0.02f * float(i), -0.2f + 0.1f * float(i), 0.35f}, {0.42f, 0.09f, 0.42f}, kIdentityQuat, 12);
        kit.Cylinder({-0.7f, -0.2f, -0.4f}, {0.42f, 0.09f, 0.42f}, kIdentityQuat, 12);
        return kit.data();
    });
    CastBlobShadow(Draw(Node(spinner.transform(), "Bills"), bills, Paint(palette::kCash)), 0.8f, 0.22f);
    Draw(Node(spinner.transform(), "Band"), band, Paint(0xfff3bf));
    Draw(Node(spinner.transform(), "Coins"), coins, Glow(palette::kGold, 0.25f));
    // The shadow sits on the road under the floating stack.
    if (auto* r = spinner.transform().Find("Bills")->sceneObject().GetComponent<engine::MeshRenderer>()) r->SetShadowFadeHeight(4);
    auto& hover = spinner.AddComponent<Hover>();
    hover.bobHeight = 0.2f;
    hover.bobPeriod = 1.4f;
    hover.spinSpeed = 110;
    return {Ref<engine::Transform>(spinner.transform())};
}

std::vector<Vec3> BikeSpawnOffsets(int count) {
    switch (std::clamp(count, 1, 3)) {
        case 1: return {{0, 0, 0}};
        case 2: return {{-1.4f, 0, 0}, {1.4f, 0, 0}};
        default: return {{0, 0, 0.9f}, {-1.7f, 0, -0.8f}, {1.7f, 0, -0.8f}};
    }
}

std::vector<Ref<engine::Transform>> BuildBikeSpawnPoint(SceneObject& root, int count) {
    std::vector<Ref<engine::Transform>> spots;
    std::vector<Vec3> offsets = BikeSpawnOffsets(count);
    for (size_t i = 0; i < offsets.size(); ++i) {
        SceneObject& spot = Node(root.transform(), "Spot " + std::to_string(i), offsets[i]);
        SceneObject& pad = Node(spot.transform(), "Pad", {0, 0.02f, 0}, Euler(90, 0, 0));
        auto& sprite = pad.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = engine::Sprite::Disc();
        sprite.color = engine::ColorFromHex(0xffffff, 0.16f);
        sprite.size = {2.2f, 2.6f};
        spots.push_back(Ref<engine::Transform>(spot.transform()));
    }
    return spots;
}

}  // namespace scene::art

#include "scene/art/TrackArt.h"

#include <cmath>
#include <string>

#include "scene/art/ArtMaterials.h"
#include "scene/art/ArtParts.h"
#include "scene/art/MeshKit.h"
#include "scene/art/TrimmedShapes.h"

namespace scene::art {

using engine::ColorFromHex;
using engine::MeshData;
using engine::Vec3;

namespace {

const MeshData& PlaneShape() {
    static const MeshData plane = engine::Meshes::Plane();
    return plane;
}

// A flat strip on the ground: x from x0 to x1, z from z0 to z1, at height y.
void Strip(MeshKit& kit, float x0, float x1, float z0, float z1, float y) {
    kit.Add(PlaneShape(), {0.5f * (x0 + x1), y, 0.5f * (z0 + z1)}, {x1 - x0, 1, z1 - z0});
}

}  // namespace

namespace {

// One stretch of road from z = 0 to `length` under `road`.
void BuildRoadSection(engine::SceneObject& road, float length, float width) {
    const float half = width * 0.5f;
    auto mesh = [&](const char* what, auto build) { return CachedMesh(MeshKey("track", what, {length, width}), build); };

    Draw(road, mesh("asphalt", [&] {
             MeshKit kit;
             Strip(kit, -half, half, 0, length, 0);
             return kit.data();
         }),
         Paint(palette::kAsphalt));

    // Kerbs of alternating red and white blocks: one white kerb the length of the stretch on each side,
    // with the red blocks laid over every other 2 units of it, a centimetre proud of its top and its
    // road side. A kerb shows only those two faces: its ends butt into the next stretch, its underside
    // lies on the ground and its outer side faces away from every camera on the road.
    // `block` long every `step` units, grown by `proud` (its faces move out by half of that).
    auto kerbs = [&](float block, float step, float proud) {
        MeshKit kit;
        for (float side : {-1.0f, 1.0f}) {
            const MeshData faces = trimmed::Box(trimmed::kTop | (side > 0 ? trimmed::kLeft : trimmed::kRight));
            for (float z = 0; z < length; z += step) {
                const float l = std::fmin(block, length - z);
                kit.Add(faces, {side * (half + 0.45f), 0.03f, z + l / 2}, {0.9f + proud, 0.16f + proud, l});
            }
        }
        return kit;
    };
    // The lines and the white kerbs are one white: one mesh.
    Draw(road, mesh("lines", [&] {
             MeshKit kit = kerbs(length, length, 0);
             // Dashed lane lines between four lanes, solid lines along both edges.
             for (float x : {-half * 0.5f, 0.0f, half * 0.5f})
                 for (float z = 2; z + 3 < length; z += 9) Strip(kit, x - 0.18f, x + 0.18f, z, z + 3.5f, 0.012f);
             for (float side : {-1.0f, 1.0f}) {
                 float x = side * (half - 0.9f);
                 Strip(kit, x - 0.22f, x + 0.22f, 0, length, 0.012f);
             }
             return kit.data();
         }),
         Paint(palette::kLaneLine));
    Draw(road, mesh("kerb-red", [&] { return kerbs(2, 4, 0.02f).data(); }), Paint(palette::kKerbRed));
    Draw(road, mesh("shoulder", [&] {
             MeshKit kit;
             for (float side : {-1.0f, 1.0f}) {
                 float a = side * (half + 0.9f), b = side * (half + 3.2f);
                 Strip(kit, std::fmin(a, b), std::fmax(a, b), 0, length, -0.02f);
             }
             return kit.data();
         }),
         Paint(palette::kShoulder));
}

}  // namespace

void BuildRoad(engine::SceneObject& root, float length, float width) {
    // In stretches of one tile, so that what is behind the camera or in the fog is left out stretch by
    // stretch, and the stretches share their meshes. A tile is a whole number of marking periods, so the
    // dashes and kerbs run on from one stretch to the next.
    engine::SceneObject& road = Node(root.transform(), "Road");
    int index = 0;
    for (float z = 0; z < length - 1e-3f; z += kTrackTile, ++index) {
        engine::SceneObject& section = Node(road.transform(), "Stretch " + std::to_string(index), {0, 0, z});
        BuildRoadSection(section, std::fmin(kTrackTile, length - z), width);
    }
}

void BuildGround(engine::SceneObject& root, float length, float width, float reach, bool runOn) {
    const float edge = width * 0.5f + 3.2f;
    engine::SceneObject& ground = Node(root.transform(), "Ground");
    // The grass runs on past both ends of the road, so the horizon never shows an edge.
    const float z0 = runOn ? -60 : 0, z1 = runOn ? length + 120 : length;
    // The grass beside the road lies between the mown stripes rather than under them: each pixel of the
    // wide field is drawn once.
    Draw(ground, CachedMesh(MeshKey("track", "grass", {length, width, reach, z0, z1}), [&] {
             MeshKit kit;
             for (float z = z0; z < z1; z += 12)
                 for (float side : {-1.0f, 1.0f}) {
                     float a = side * edge, b = side * (edge + reach);
                     if (z + 6 < z1) Strip(kit, std::fmin(a, b), std::fmax(a, b), z + 6, std::fmin(z + 12, z1), -0.05f);
                 }
             Strip(kit, -edge, edge, z0, 0, -0.05f);
             Strip(kit, -edge, edge, length, z1, -0.05f);
             return kit.data();
         }),
         Paint(palette::kGrass));
    Draw(ground, CachedMesh(MeshKey("track", "mown", {length, width, reach, z0, z1}), [&] {
             MeshKit kit;
             for (float z = z0; z < z1; z += 12)
                 for (float side : {-1.0f, 1.0f}) {
                     float a = side * edge, b = side * (edge + reach);
                     Strip(kit, std::fmin(a, b), std::fmax(a, b), z, z + 6, -0.05f);  // edge to edge with the grass
                 }
             return kit.data();
         }),
         Paint(palette::kGrassStripe));
}

TrackLook BuildTrack(engine::SceneObject& root, float length, float width, bool runOn) {
    BuildGround(root, length, width, 90, runOn);
    BuildRoad(root, length, width);
    TrackLook look;
    look.ground = engine::Ref<engine::SceneObject>(root.transform().Find("Ground")->sceneObject());
    look.road = engine::Ref<engine::SceneObject>(root.transform().Find("Road")->sceneObject());
    return look;
}

engine::MeshRenderer& BuildWater(engine::SceneObject& root, float length, float innerX, float outerX) {
    engine::SceneObject& water = Node(root.transform(), "Water");
    engine::MeshId mesh = CachedMesh(MeshKey("track", "water", {length, innerX, outerX}), [&] {
        MeshKit kit;
        // Between the grass (y -0.05) and the road's shoulder: it covers the grass it lies on.
        for (float side : {-1.0f, 1.0f})
            Strip(kit, std::fmin(side * innerX, side * outerX), std::fmax(side * innerX, side * outerX), 0, length, -0.035f);
        return kit.data();
    });
    return Draw(water, mesh, Paint(0x7fd3e6));
}

RunEnvironment RunEnvironmentOf(int index) {
    static const RunEnvironment environments[kRunEnvironmentCount] = {
        {"Candy morning",
         {ColorFromHex(0x6fb2ff), ColorFromHex(0xffe1ee), ColorFromHex(0xd9e9ff)},
         ColorFromHex(0xfbe3ef),
         ColorFromHex(0xbfd0f4),
         ColorFromHex(0x9a8b84),
         ColorFromHex(0xfff3dc)},
        {"Peach sunset",
         {ColorFromHex(0x8a7cf0), ColorFromHex(0xffc9a3), ColorFromHex(0xf3d6e6)},
         ColorFromHex(0xffd3b5),
         ColorFromHex(0xcdbff0),
         ColorFromHex(0xa0837a),
         ColorFromHex(0xffe2c4)},
        {"Mint noon",
         {ColorFromHex(0x4fc3e8), ColorFromHex(0xe4fbe9), ColorFromHex(0xd2f1ee)},
         ColorFromHex(0xe2f7ea),
         ColorFromHex(0xc3e4ee),
         ColorFromHex(0x8f9a84),
         ColorFromHex(0xfffbe8)},
    };
    int n = kRunEnvironmentCount;
    return environments[((index % n) + n) % n];
}

void ApplyRunEnvironment(int index) {
    RunEnvironment e = RunEnvironmentOf(index);
    engine::RenderSettings::skyEnabled = true;
    engine::RenderSettings::skybox = e.sky;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = e.fogColor;
    engine::RenderSettings::fogStartDistance = 35;
    engine::RenderSettings::fogEndDistance = 150;
    engine::RenderSettings::ambientSkyColor = e.ambientSky;
    engine::RenderSettings::ambientGroundColor = e.ambientGround;
    // A warm sun from over the player's left shoulder, high enough for short shadows.
    engine::RenderSettings::lightDirection = glm::normalize(Vec3(0.45f, -1.0f, 0.55f));
    engine::RenderSettings::lightColor = e.lightColor;
    engine::RenderSettings::lightIntensity = 1;
}

}  // namespace scene::art

#pragma once
// The run's world: the road (a long straight strip along +z), the grass on both sides, and the sky and fog.
// The road is kRoadWidth wide, centred on x = 0, with four lanes, solid edge lines and red and white
// kerbs; it starts at the root's z and runs `length` units forward. Its surface is at y = 0; the grass
// lies a little below it, so nothing flickers where they meet.
#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/RenderSettings.h"

namespace scene::art {

// The gang steers within ±15 units of the centre: the road leaves room for the widest gang beside that.
inline constexpr float kRoadWidth = 34;

struct TrackLook {
    engine::Ref<engine::SceneObject> road;
    engine::Ref<engine::SceneObject> ground;
};

// Road and grass from z = 0 to z = length (in the root's space). Meshes are built once per length.
// runOn: the grass runs on 60 units before and 120 past the road; without it, a tile that lines up with
// the next one end to end (lengths a multiple of kTrackTile keep the dashes, kerbs and stripes in step).
TrackLook BuildTrack(engine::SceneObject& root, float length, float roadWidth = kRoadWidth, bool runOn = true);
void BuildRoad(engine::SceneObject& root, float length, float roadWidth = kRoadWidth);
// Grass from the road's edges out to `reach` units either side, with mown stripes across it.
void BuildGround(engine::SceneObject& root, float length, float roadWidth = kRoadWidth, float reach = 90,
                 bool runOn = true);

// A stream on both sides of the road, from `innerX` to `outerX` units off the centre line, z = 0 to
// `length`, just above the grass. One renderer draws both (the look of the level tints it through its
// material's deep colour, see WaterShading).
engine::MeshRenderer& BuildWater(engine::SceneObject& root, float length, float innerX, float outerX);

// The period the road's markings repeat with: lane dashes every 9, kerb colours every 4, mown stripes
// every 12 units.
inline constexpr float kTrackTile = 36;

// The sky, fog and light of one level look. The set changes every few levels (the scene's environment
// generator steps through it); each is a soft pastel sky with fog of its horizon colour.
struct RunEnvironment {
    const char* name;
    engine::Skybox sky;
    engine::Color fogColor;
    engine::Color ambientSky;
    engine::Color ambientGround;
    engine::Color lightColor;
};
inline constexpr int kRunEnvironmentCount = 3;
RunEnvironment RunEnvironmentOf(int index);  // wraps round
// Writes environment `index` into RenderSettings, with fog from 35 to 150 units and the sun's direction.
void ApplyRunEnvironment(int index);

}  // namespace scene::art

// The looks of the run's world, one of which a level takes (every few levels the next): the sky, the fog,
// the stream's tint and a band of props of that look on both sides of the road, spread by Poisson-disc
// scattering. The looks' props are all built at load; only the level's own look is shown.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/RotateLocal.h"
#include "platform/Engine.h"
#include "scene/art/Hover.h"
#include "scene/art/PropArt.h"
#include "scene/art/TrackArt.h"
#include "scene/art/WaterShading.h"
#include "scene/game/SceneParts.h"
#include "scenery/EnviromentGenerator.h"
#include "scenery/PoissonDiscSampling.h"

namespace scene::game {
using namespace engine;

namespace {

// Across the road from its centre line: the look's near row just past the lamps, then the stream, then
// a wider band of the look's props up to the fog.
const float kRoadsideEdge = art::RoadsideEdge(art::kRoadWidth);
constexpr float kNearRowWidth = 3.5f, kNearRowSpacing = 5.5f;
const float kStreamInner = kRoadsideEdge + 4.5f, kStreamOuter = kRoadsideEdge + 9;
const float kBandInner = kRoadsideEdge + 10.5f;
constexpr float kBandWidth = 18, kBandSpacing = 8;
constexpr int kLevelsPerLook = 5;
constexpr float kDuckEvery = 45;  // units between the ducks along each side of the stream

// Points on both sides of the road in a strip from `inner` to `inner + width` off the centre line and
// z = 0 to `length`, no two closer than `spacing`. One seed gives the same points on every load, so the
// props stand where the player saw them before.
void Scatter(std::vector<Vec3>& points, float inner, float width, float spacing, float length, uint32_t seed) {
    for (float sign : {-1.0f, 1.0f}) {
        for (const Vec3& p : PoissonDiscSampling::GeneratePoints(spacing, {width, length}, 30, seed))
            points.push_back({sign * (inner + p.x), 0, p.y});
        seed = seed * 747796405u + 2891336453u;
    }
}

// The look's props, near row and band, from z = 0 to `length` of `root`; its windmills turn.
void BuildLookProps(SceneObject& root, int look, float length) {
    std::vector<Vec3> points;
    Scatter(points, kRoadsideEdge, kNearRowWidth, kNearRowSpacing, length, 31u + uint32_t(look));
    Scatter(points, kBandInner, kBandWidth, kBandSpacing, length, 57u + uint32_t(look));
    for (const Ref<SceneObject>& sails : art::BuildLookProps(root, look, points))
        if (sails) {
            auto& spin = sails->AddComponent<RotateLocal>();
            spin.axis = {0, 0, 1};
            spin.speed = 45;
        }
}

}  // namespace

std::vector<std::function<void()>> EnvironmentSteps(std::shared_ptr<const Ref<SceneObject>> scenery, float length) {
    auto generator = std::make_shared<Ref<EnviromentGenerator>>();
    std::vector<std::function<void()>> steps;
    steps.push_back([scenery, length, generator] {
        SceneObject& root = **scenery;
        MeshRenderer& water = art::BuildWater(root, length, kStreamInner, kStreamOuter);
        water.sceneObject().AddComponent<art::WaterShading>();
        // Ducks bob on the stream, out of step along it. (Their bob draws no random numbers: scenery must
        // not shift the level's.)
        SceneObject& ducks = CreateObject("Ducks", &root.transform());
        int n = 0;
        for (float z = 10; z < length; z += kDuckEvery, ++n)
            for (float sign : {-1.0f, 1.0f}) {
                const float across = 0.5f * (kStreamInner + kStreamOuter) + (n % 2 ? 1.0f : -1.0f);
                SceneObject& duck = CreateObject("Duck", &ducks.transform());
                duck.transform().SetLocalPosition({sign * across, -0.05f, z + sign * 9});
                duck.transform().SetLocalRotation(Euler(0, float((n * 67) % 360), 0));
                art::BuildDuck(duck);
                auto& bob = duck.AddComponent<art::Hover>();
                bob.bobHeight = 0.08f;
                bob.bobPeriod = 2.4f;
            }

        SceneObject& holder = CreateObject("Environment generator", &root.transform());
        holder.SetActive(false);  // filled before its start step
        auto& made = holder.AddComponent<EnviromentGenerator>();
        made.changeEnviromentEvery = kLevelsPerLook;
        made.waterMeshMaterial = Ref<MeshRenderer>(water);
        *generator = Ref<EnviromentGenerator>(made);
    });
    for (int i = 0; i < art::kRunEnvironmentCount; ++i)
        steps.push_back([scenery, length, generator, i] {
            const art::RunEnvironment look = art::RunEnvironmentOf(i);
            SceneObject& props = CreateObject(std::string(look.name) + " props", &(*scenery)->transform());
            BuildLookProps(props, i, length);
            props.SetActive(i == 0);
            (*generator)->enviroments.push_back({look.sky, look.fogColor, Ref<SceneObject>(props)});
            if (i + 1 == art::kRunEnvironmentCount) (*generator)->sceneObject().SetActive(true);
        });
    return steps;
}

}  // namespace scene::game

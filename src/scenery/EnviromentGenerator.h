#pragma once
// Picks the level's look from `enviroments`: level 1 takes the first entry and every
// `changeEnviromentEvery` levels the next one follows, wrapping to the first after the last. The start
// step applies it: the sky, the fog colour, the water's deep colour (the fog's at 70 % opacity) and the
// look's scenery (the other looks' scenery is hidden).
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "scenery/Enviroment.h"

namespace engine {
class MeshRenderer;
}

class EnviromentGenerator : public engine::Component {
public:
    static constexpr const char* kWaterDeepColor = "_DepthGradientDeep";

    int changeEnviromentEvery = 5;                     // levels per look, at least 1 (scene-set)
    engine::Ref<engine::MeshRenderer> waterMeshMaterial;  // the water surface (scene-set; may be empty)
    std::vector<Enviroment> enviroments;               // at least one entry (scene-set)

    void Start() override;

    // The entry a level takes: 0 for levels 1 to changeEnviromentEvery, then the next, wrapping round.
    static int EnviromentIndex(int level, int changeEvery, int count);
};

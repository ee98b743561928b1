#pragma once
// How the water is coloured: the surface shows its shallow colour blended towards the material's deep
// colour ("_DepthGradientDeep", whose opacity is how much of it shows). The level's look sets the deep
// colour; this follows it, on the renderer of its own object.
#include "platform/Component.h"
#include "platform/Math.h"

namespace scene::art {

class WaterShading : public engine::Component {
public:
    static constexpr const char* kDeepColor = "_DepthGradientDeep";
    engine::Color shallow{0.55f, 0.85f, 0.92f, 1};

    void LateUpdate() override;

private:
    engine::Color shownDeep_{-1, -1, -1, -1};  // the deep colour last applied (none yet)
};

}  // namespace scene::art

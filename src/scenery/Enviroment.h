#pragma once
// One look of the run's world: its sky and the fog colour, which also tints the water; and the scenery
// that goes with the look (shown only while this look is the level's).
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "platform/rendering/RenderSettings.h"

struct Enviroment {
    engine::Skybox skybox{};
    engine::Color fogColor{1, 1, 1, 1};
    engine::Ref<engine::SceneObject> props{};  // may be empty: the look has no scenery of its own
};

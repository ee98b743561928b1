#pragma once
// The sun: a directional light shining along its object's forward axis. The first active Light lights the
// scene; without one, RenderSettings' default light does.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/rendering/RefList.h"

namespace engine {

enum class LightType : uint8_t { Directional };

class Light : public Component {
public:
    Light();

    LightType type = LightType::Directional;
    Color color{1, 0.97f, 0.92f, 1};
    float intensity = 1;

    Vec3 direction() const;   // the way the light travels (world, unit length)
    static Light* main();     // the first active and enabled light, or nullptr
};

}  // namespace engine

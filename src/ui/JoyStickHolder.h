#pragma once
// Holds the on-screen stick and its two images, so that a scene control can recolour both.
#include "platform/Engine.h"
#include "platform/Math.h"

namespace engine {
class Image;
class Joystick;
}  // namespace engine

class JoyStickHolder : public engine::Component {
public:
    engine::Ref<engine::Joystick> joystick;  // scene-set
    engine::Ref<engine::Image> image1, image2;  // scene-set

    void ChangeStickColor(engine::Color value);
};

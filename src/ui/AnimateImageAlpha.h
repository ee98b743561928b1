#pragma once
// Each time its object is shown: the image goes from transparent black to opaque white in `timeTo`
// seconds and back in as long (real time), then the object hides.
#include "platform/Engine.h"

namespace engine {
class Image;
}

class AnimateImageAlpha : public engine::Component {
public:
    float timeTo = 0.5f;
    engine::Ref<engine::Image> image;  // scene-set

    void OnEnable() override;

private:
    engine::Routine Animate();
};

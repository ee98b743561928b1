#pragma once
// A map marker that turns against a tracked object's heading: after every frame step, the marker's local
// rotation is angleOffset minus the object's world yaw, about z.
#include "platform/Engine.h"

namespace engine {
class RectTransform;
}

class MiniMap : public engine::Component {
public:
    engine::Ref<engine::RectTransform> enemyImage;  // scene-set: the marker
    engine::Ref<engine::Transform> police;          // scene-set: the tracked object
    float angleOffset = 0;                          // degrees

    void LateUpdate() override;
};

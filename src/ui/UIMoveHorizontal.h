#pragma once
// Drifts an element to and fro along x between local x 325 and -325 at `speed` units per second, game
// time, from the moment it is enabled; it starts toward +325 unless it is already past it.
#include "platform/Engine.h"

namespace engine {
class RectTransform;
}

class UIMoveHorizontal : public engine::Component {
public:
    static constexpr float kReach = 325;  // local x of either end

    engine::Ref<engine::RectTransform> rectTransform;  // scene-set
    float speed = 1;                                   // units per second

    void OnEnable() override;

private:
    engine::Routine Drift();
    engine::RoutineHandle moverotine;
};

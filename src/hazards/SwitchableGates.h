#pragma once
// A good gate and a bad gate side by side; at load the pair swaps sides on a draw above one half, so the
// good one is not always on the same side.
#include "platform/Component.h"
#include "platform/Object.h"

class SwitchableGates : public engine::Component {
public:
    engine::Ref<engine::SceneObject> goodGate;  // scene-set
    engine::Ref<engine::SceneObject> badGate;   // scene-set

    void Start() override;
};

#pragma once
// The finish of the track: its object's position is where the enemy gang rides to, the line is shown
// after a won fight, and the multiplier points are where the rows of survivors end.
#include <vector>

#include "platform/Engine.h"

class FinishLine : public engine::Component {
public:
    engine::Ref<engine::SceneObject> lineHolder;                // scene-set: the line's visuals
    std::vector<engine::Ref<engine::Transform>> endPlusPoints;  // scene-set: point i ends row i
};

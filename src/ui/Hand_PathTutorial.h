#pragma once
// A hand that follows a smooth path through its waypoints: at its start step a Catmull-Rom path tween
// from where the hand is through the waypoints' world positions, 2 s per pass, 6 passes, linear; after
// the last pass the hand stays at the last waypoint.
#include <vector>

#include "platform/Engine.h"

class Hand_PathTutorial : public engine::Component {
public:
    static constexpr float kPassSeconds = 2;
    static constexpr int kPasses = 6;
    static constexpr int kResolution = 10;  // curve subdivisions per segment

    engine::Ref<engine::Transform> imageTrans;       // scene-set: the hand
    std::vector<engine::Ref<engine::Transform>> points;  // scene-set: the waypoints, in order

    void Start() override;
};

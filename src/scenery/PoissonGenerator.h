#pragma once
// Spreads points over a rectangle centred on its object, on the horizontal plane at the object's height,
// no two closer than `radius` (Poisson-disc sampling), for placing scenery. Generates at its start step.
#include <vector>

#include "platform/Engine.h"

class PoissonGenerator : public engine::Component {
public:
    float radius = 0.5f;                  // world units between any two points (scene-set)
    engine::Vec2 regionSize{1, 1};        // width along world x, depth along world z (scene-set)
    int rejectionSamples = 30;            // candidates around a point before it is retired (scene-set)
    float displayRadius = 1;              // size of the point markers in an editor view (scene-set)
    float pointsCount = 0;                // points of the last generation
    std::vector<engine::Vec3> points;     // world positions of the last generation
    engine::Vec3 centerPoint{0, 0, 0};    // the rectangle's minimum corner

    void Start() override;
    void Generate();  // replaces `points` from the object's current position and the settings

    const std::vector<engine::Vec3>& GetPoints() const { return points; }
    int GetPointsLength() const { return int(points.size()); }
    bool CheckPointsCountAbove(int count) const { return count >= int(points.size()); }
};

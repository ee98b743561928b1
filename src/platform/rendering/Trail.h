#pragma once
// A ribbon left behind a moving object (skid marks, a speed streak). While emitting, the object's world
// position is recorded every `minVertexDistance` units; each point lives `time` seconds, narrowing and
// fading from the start values at the head to the end values at the tail. Switching emission off lets the
// ribbon fade away; switching it on again starts a new ribbon instead of bridging the gap.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/rendering/Drawable.h"

namespace engine {

class Trail : public Drawable {
public:
    // After the game's own late steps, so that the head is at this frame's position.
    static constexpr int kExecutionOrder = 200;

    bool emitting = true;
    float time = 0.5f;               // seconds a point lasts
    float startWidth = 0.3f;         // world units at the head ...
    float endWidth = 0;              // ... and at the tail
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;  // world units between recorded points
    int maxPoints = 256;             // the oldest points go first beyond this
    bool useUnscaledTime = false;

    void Clear();                    // forget every point (after a jump to a new place)
    int positionCount() const { return int(points_.size()); }  // recorded points
    int ribbonCount() const;         // separate ribbons among them

    void OnDisable() override { Clear(); }  // an object that reappears starts a fresh trail
    void LateUpdate() override;
    void Gather(DrawList& list) override;

private:
    struct Point {
        Vec3 position;
        float age;
        uint32_t ribbon;
    };
    void Add(const Vec3& position);

    std::vector<Point> points_;  // oldest first
    uint32_t ribbon_ = 0;
    bool wasEmitting_ = false;
};

}  // namespace engine

#pragma once
// The one shared random generator. Value() is uniform in [0, 1] with both ends possible; a float range
// includes both ends; an int range includes its lower end and excludes its upper end.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    static void SeedFromClock();
    static float Value();                    // [0, 1]
    static float Range(float a, float b);    // [a, b] (either order)
    static int Range(int a, int b);          // [a, b) ; a when a == b; (b, a] when b < a
    static Vec3 InsideUnitSphere();
    static Vec2 InsideUnitCircle();
    static Vec3 OnUnitSphere();

    // Tests: the next draws return these fractions in order (each draw consumes one: Value() returns it,
    // Range(a, b) maps it onto its range), then the generator takes over again.
    static void Script(std::vector<float> fractions);
    static void ClearScript();
    static size_t ScriptRemaining();

private:
    static float NextFraction(bool allowOne);
};

}  // namespace engine

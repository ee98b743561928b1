#pragma once
// Smooth gradient noise, for camera shake and sway: continuous, zero at whole numbers, roughly within
// [-1, 1], and the same for the same input on every machine (no random generator involved).
#include <cstdint>

namespace engine {

class PerlinNoise {
public:
    // One channel of 1D noise; different channels give unrelated curves.
    static float Sample(float x, uint32_t channel = 0);
};

}  // namespace engine

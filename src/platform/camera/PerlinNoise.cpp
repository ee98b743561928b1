#include "platform/camera/PerlinNoise.h"

#include <cmath>

namespace engine {

namespace {

// A well-mixed hash of a lattice point and a channel, so each whole number gets its own gradient.
uint32_t Hash(int32_t i, uint32_t channel) {
    uint32_t h = uint32_t(i) * 0x9E3779B1u ^ (channel + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float Gradient(int32_t i, uint32_t channel) {
    // Uniform in [-1, 1].
    return float(Hash(i, channel) & 0xFFFFFFu) / float(0xFFFFFFu) * 2.0f - 1.0f;
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float PerlinNoise::Sample(float x, uint32_t channel) {
    float cell = std::floor(x);
    int32_t i = int32_t(cell);
    float f = x - cell;
    float a = Gradient(i, channel) * f;
    float b = Gradient(i + 1, channel) * (f - 1);
    // Gradient noise peaks at half a unit between lattice points; doubling brings it near [-1, 1].
    return 2.0f * (a + (b - a) * Fade(f));
}

}  // namespace engine

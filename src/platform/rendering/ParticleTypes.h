#pragma once
// The small values a particle effect is described with: random ranges, curves over a particle's life,
// bursts and emitter shapes.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace engine {

// A particle system's own random numbers: effects never draw from the game's shared generator, so the
// game's random sequence (and a test's scripted draws) do not depend on what happens to be on screen.
class ParticleRandom {
public:
    void Seed(uint64_t seed) { state_ = seed; }
    float Value();                        // [0, 1]
    float Range(float a, float b) { return a + (b - a) * Value(); }
    Vec3 OnUnitSphere();

private:
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// A value drawn uniformly between min and max for each particle (both ends possible).
struct FloatRange {
    float min = 0;
    float max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float Sample(ParticleRandom& random) const { return random.Range(min, max); }
};

// A colour mixed at random between two colours for each particle.
struct ColorRange {
    Color min{1, 1, 1, 1};
    Color max{1, 1, 1, 1};
    ColorRange() = default;
    ColorRange(const Color& c) : min(c), max(c) {}
    ColorRange(const Color& a, const Color& b) : min(a), max(b) {}
    Color Sample(ParticleRandom& random) const;
};

// A colour over a particle's life, t from 0 (born) to 1 (gone), linear between keys. No keys: white.
struct ColorGradient {
    struct Key {
        float time;  // 0..1
        Color color;
    };
    std::vector<Key> keys;  // in time order
    bool empty() const { return keys.empty(); }
    Color Evaluate(float t) const;
};

// A multiplier over a particle's life, linear between keys. No keys: 1.
struct FloatCurve {
    struct Key {
        float time;  // 0..1
        float value;
    };
    std::vector<Key> keys;  // in time order
    bool empty() const { return keys.empty(); }
    float Evaluate(float t) const;
};

// `count` particles at once, `time` seconds into each cycle of the system, repeated `cycles` times
// `interval` seconds apart.
struct ParticleBurst {
    float time = 0;
    FloatRange count{10};   // drawn per burst, truncated
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleShapeKind : uint8_t {
    Sphere,      // out of a ball of `radius`, in every direction
    Hemisphere,  // the upper half (+y) of that ball
    Cone,        // out of a disc of `radius` in the object's x/y plane, along +z, spreading up to `angle`
    Box,         // out of a box of `boxSize`, along +z
};

struct ParticleShape {
    ParticleShapeKind kind = ParticleShapeKind::Cone;
    float radius = 1;             // world units (before the object's scale)
    float angle = 25;             // cone: degrees from +z at the rim
    Vec3 boxSize{1, 1, 1};
    bool fromSurface = false;     // sphere and hemisphere: start on the surface instead of inside
};

enum class SimulationSpace : uint8_t {
    Local,  // particles move with the object (a glow around a pickup)
    World,  // particles stay where they were born (exhaust smoke behind a moving bike)
};

// What happens to the object when a non-looping system has finished its cycle and its last particle is
// gone (a system stopped by Stop leaves its object alone).
enum class ParticleStopAction : uint8_t { None, Disable, Destroy };

enum class ParticleStop : uint8_t {
    KeepParticles,  // emission stops, live particles play out
    Clear,          // every particle disappears at once
};

}  // namespace engine

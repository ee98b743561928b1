/*
 * Turns a particle system's seeded state into random numbers, directions and colours, and
 * evaluates its keyed curves by one shared interpolation.
 */
#include "platform/rendering/ParticleTypes.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ParticleRandom::Value() {
    // splitmix64: tiny, fast, and good enough for where a spark flies.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return float(z >> 40) / float((1u << 24) - 1);
}

Vec3 ParticleRandom::OnUnitSphere() {
    // Uniform height plus uniform angle spreads points evenly over the sphere's area, without
    // crowding the poles.
    float z = Range(-1, 1);
    float a = Range(0, 2 * kPi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Color ColorRange::Sample(ParticleRandom& random) const {
    // A fixed colour draws no number, so giving it a range shifts every later draw of the system.
    if (min == max) return min;
    float t = random.Value();
    return min + (max - min) * t;
}

namespace {

// Linear between keys sorted by time, flat before the first and after the last.
template <typename Key, typename Value>
Value Interpolate(const std::vector<Key>& keys, float t, Value Key::*field) {
    // Needs at least one key; both Evaluate functions check first.
    if (t <= keys.front().time) return keys.front().*field;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Keys at 0.2 and 0.6 with values 1 and 3 give 1.5 at t = 0.3.
        if (t > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        float span = b.time - a.time;
        float f = span > 0 ? (t - a.time) / span : 1;
        return a.*field + (b.*field - a.*field) * f;
    }
    return keys.back().*field;
}

}  // namespace

Color ColorGradient::Evaluate(float t) const {
    return keys.empty() ? Colors::kWhite : Interpolate(keys, t, &Key::color);
}

float FloatCurve::Evaluate(float t) const { return keys.empty() ? 1.0f : Interpolate(keys, t, &Key::value); }

}  // namespace engine

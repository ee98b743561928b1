#include "platform/Random.h"

#include <chrono>
#include <cmath>
#include <deque>

namespace engine {
namespace {
// PCG32 (O'Neill): small, fast, good enough for a game and identical on every platform.
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;
    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = uint32_t(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }
    void Seed(uint64_t seed) {
        state = 0;
        inc = (seed << 1u) | 1u;
        Next();
        state += seed ^ 0x9E3779B97F4A7C15ULL;
        Next();
    }
};
Pcg32 gRng;
std::deque<float> gScript;
}  // namespace

void Random::Seed(uint64_t seed) { gRng.Seed(seed); }

void Random::SeedFromClock() {
    Seed(uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

float Random::NextFraction(bool allowOne) {
    if (!gScript.empty()) {
        float f = gScript.front();
        gScript.pop_front();
        return f;
    }
    uint32_t bits = gRng.Next() >> 8;  // 24 bits: every value exact in a float
    return allowOne ? float(bits) / float(0xFFFFFF) : float(bits) / float(0x1000000);
}

float Random::Value() { return NextFraction(true); }

float Random::Range(float a, float b) { return a + (b - a) * NextFraction(true); }

int Random::Range(int a, int b) {
    if (a == b) return a;
    float u = NextFraction(false);
    int span = b - a;
    int offset = int(std::floor(double(u) * span));
    // A scripted fraction of exactly 1 would land on the excluded end: keep the range half-open.
    if (offset == span) offset = span > 0 ? span - 1 : span + 1;
    return a + offset;
}

Vec3 Random::InsideUnitSphere() {
    for (int i = 0; i < 64; ++i) {
        Vec3 p(Value() * 2 - 1, Value() * 2 - 1, Value() * 2 - 1);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
    return {0, 0, 0};
}

Vec2 Random::InsideUnitCircle() {
    for (int i = 0; i < 64; ++i) {
        Vec2 p(Value() * 2 - 1, Value() * 2 - 1);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
    return {0, 0};
}

Vec3 Random::OnUnitSphere() {
    for (int i = 0; i < 64; ++i) {
        Vec3 p = InsideUnitSphere();
        float len = glm::length(p);
        if (len > 1e-4f) return p / len;
    }
    return {0, 0, 1};
}

void Random::Script(std::vector<float> fractions) {
    gScript.clear();
    for (float f : fractions) gScript.push_back(f);
}

void Random::ClearScript() { gScript.clear(); }
size_t Random::ScriptRemaining() { return gScript.size(); }

}  // namespace engine

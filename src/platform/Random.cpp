#include "platform/Random.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace engine {

uint32_t RandomStream::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

void RandomStream::Seed(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    Next();
    state_ += seed ^ 0x9E3779B97F4A7C15ULL;
    Next();
}

float RandomStream::NextFraction(bool allowOne) {
    if (!script_.empty()) {
        float f = script_.front();
        script_.pop_front();
        return f;
    }
    uint32_t bits = Next() >> 8;  // 24 bits: every value exact in a float
    return allowOne ? float(bits) / float(0xFFFFFF) : float(bits) / float(0x1000000);
}

float RandomStream::Value() { return NextFraction(true); }

float RandomStream::Range(float a, float b) { return a + (b - a) * NextFraction(true); }

int RandomStream::Range(int a, int b) {
    if (a == b) return a;
    float u = NextFraction(false);
    int span = b - a;
    int offset = int(std::floor(double(u) * span));
    // A scripted fraction of exactly 1 would land on the excluded end: keep the range half-open.
    if (offset == span) offset = span > 0 ? span - 1 : span + 1;
    return a + offset;
}

Vec3 RandomStream::InsideUnitSphere() {
    for (int i = 0; i < 64; ++i) {
        Vec3 p(Value() * 2 - 1, Value() * 2 - 1, Value() * 2 - 1);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
    return {0, 0, 0};
}

Vec2 RandomStream::InsideUnitCircle() {
    for (int i = 0; i < 64; ++i) {
        Vec2 p(Value() * 2 - 1, Value() * 2 - 1);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
    return {0, 0};
}

Vec3 RandomStream::OnUnitSphere() {
    for (int i = 0; i < 64; ++i) {
        Vec3 p = InsideUnitSphere();
        float len = glm::length(p);
        if (len > 1e-4f) return p / len;
    }
    return {0, 0, 1};
}

void RandomStream::Script(std::vector<float> fractions) {
    script_.clear();
    for (float f : fractions) script_.push_back(f);
}

void RandomStream::ClearScript() { script_.clear(); }
size_t RandomStream::ScriptRemaining() const { return script_.size(); }

RandomStream& Random::Game() {
    static RandomStream stream;
    return stream;
}

RandomStream& Random::Looks() {
    static RandomStream stream = [] {
        RandomStream s;
        s.Seed(0x6C6F6F6B73ULL);  // "looks": apart from the game's default start until seeded
        return s;
    }();
    return stream;
}

// The looks' stream takes a seed of its own made from the game's, so the two never run in step.
void Random::Seed(uint64_t seed) {
    Game().Seed(seed);
    Looks().Seed(seed * 0xD1B54A32D192ED03ULL + 0x6C6F6F6B73ULL);
}

void Random::SeedFromClock() {
    Seed(uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

}  // namespace engine

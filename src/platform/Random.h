#pragma once
// The game's seeded random numbers, in two streams from one seed. Value() is uniform in [0, 1] with both
// ends possible; a float range includes both ends; an int range includes its lower end and excludes its
// upper end.
//
// The static functions are the game's stream: everything that changes how a level plays (the layout, the
// spawns, the fight). Random::Looks() is the stream for what is only seen, heard or felt (a bob's speed, a
// sound's pitch, where debris flies, a camera's shake, a vibration's length), so that decorations added to
// the scene or taken away never move the game's draws: a level plays the same from the same seed and the
// same touches, whatever the looks are made of.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Math.h"

namespace engine {

class RandomStream {
public:
    void Seed(uint64_t seed);
    float Value();                    // [0, 1]
    float Range(float a, float b);    // [a, b] (either order)
    int Range(int a, int b);          // [a, b) ; a when a == b; (b, a] when b < a
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();
    Vec3 OnUnitSphere();

    // Tests: the next draws return these fractions in order (each draw consumes one: Value() returns it,
    // Range(a, b) maps it onto its range), then the generator takes over again.
    void Script(std::vector<float> fractions);
    void ClearScript();
    size_t ScriptRemaining() const;

private:
    float NextFraction(bool allowOne);
    uint32_t Next();  // PCG32 (O'Neill): small, fast, good enough for a game and identical on every platform
    uint64_t state_ = 0x853c49e6748fea9bULL;
    uint64_t inc_ = 0xda3e39cb94b95bdbULL;
    std::deque<float> script_;
};

class Random {
public:
    static void Seed(uint64_t seed);  // both streams
    static void SeedFromClock();
    static float Value() { return Game().Value(); }
    static float Range(float a, float b) { return Game().Range(a, b); }
    static int Range(int a, int b) { return Game().Range(a, b); }
    static Vec3 InsideUnitSphere() { return Game().InsideUnitSphere(); }
    static Vec2 InsideUnitCircle() { return Game().InsideUnitCircle(); }
    static Vec3 OnUnitSphere() { return Game().OnUnitSphere(); }
    static void Script(std::vector<float> fractions) { Game().Script(std::move(fractions)); }
    static void ClearScript() { Game().ClearScript(); }
    static size_t ScriptRemaining() { return Game().ScriptRemaining(); }

    static RandomStream& Game();
    static RandomStream& Looks();
};

}  // namespace engine

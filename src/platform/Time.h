#pragma once
// Frame time. Game time follows timeScale; real (unscaled) time does not. Inside FixedUpdate,
// deltaTime() is the fixed step.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();               // seconds of game time this frame (the fixed step inside fixed steps)
    static float unscaledDeltaTime();       // seconds of real time this frame, clamped like deltaTime
    static float time();                    // game seconds since start-up
    static double timeAsDouble();
    static float unscaledTime();            // real seconds since start-up, counted in frames
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
    static float fixedDeltaTime() { return kFixedStep; }
    static float timeScale();
    static void SetTimeScale(float scale);  // 0 pauses game time; negative is treated as 0
    static int64_t frameCount();            // frames started so far (1 during the first frame)
    static bool inFixedStep();

    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxFrameDelta = 0.1f;
    static constexpr int kMaxFixedStepsPerFrame = 8;

private:
    friend class Engine;
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        double time = 0, unscaledTime = 0;
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State& Get();
};

}  // namespace engine

/*
 * Answers time queries from one shared record, which starts with its clocks at zero and a scale of
 * 1.
 */
#include "platform/Time.h"

namespace engine {

Time::State& Time::Get() {
    static State state;
    return state;
}

// During a fixed step both deltas give 0.02, however long the frame took.
float Time::deltaTime() { return Get().inFixedStep ? kFixedStep : Get().deltaTime; }
float Time::unscaledDeltaTime() { return Get().inFixedStep ? kFixedStep : Get().unscaledDeltaTime; }
float Time::time() { return float(Get().time); }
double Time::timeAsDouble() { return Get().time; }
float Time::unscaledTime() { return float(Get().unscaledTime); }
float Time::realtimeSinceStartup() { return float(Get().unscaledTime); }
double Time::realtimeAsDouble() { return Get().unscaledTime; }
float Time::timeScale() { return Get().timeScale; }
// NaN also ends up as 0, since NaN > 0 is false.
void Time::SetTimeScale(float scale) { Get().timeScale = scale > 0 ? scale : 0; }
int64_t Time::frameCount() { return Get().frameCount; }
bool Time::inFixedStep() { return Get().inFixedStep; }

}  // namespace engine

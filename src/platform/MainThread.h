#pragma once
// Work handed to the main thread: outside services deliver their notifications through here, so that
// they arrive between frames (at the start of Engine::Tick), never in the middle of a component's step.
#include <functional>

namespace engine {

// Runs fn at the start of the first frame at least delayRealSeconds of real time from now. Safe to call
// from any thread.
void PostToMainThread(std::function<void()> fn, double delayRealSeconds = 0);

// Runs every posted call that is due at real time `now` (seconds since start-up). Engine::Tick calls it;
// calls posted while it runs wait for the next frame.
void RunMainThreadQueue(double now);

// Drops everything still queued (an engine reset between tests).
void ClearMainThreadQueue();

}  // namespace engine

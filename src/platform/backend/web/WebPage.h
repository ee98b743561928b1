#pragma once
// What the web program tells its page, and the page-wide switches it pulls (emscripten builds only). The
// page shell (web/index.html) defines the Module hooks these call; each one is optional.
#include <string_view>
#include <vector>

namespace engine::webpage {

void FirstFrameDrawn();                // Module.onFirstFrame(): the loading screen gives way to the game
void StartupProgress(float done);      // Module.onStartupProgress(done): 0..1 of the start-up's steps
void ContextLost();                    // Module.onContextLost(): the page reloads (progress is in localStorage)
void Fatal(std::string_view message);  // Module.onFatal(message): the game cannot run here (no WebGL 2)
// A span of the page's own time line (performance.measure "vantorro <what>", from startMs, on the clock of
// emscripten_get_now, to now), for a profile of the start-up.
void Measure(const char* what, double startMs);

// The browser keeps sound suspended until the player's first gesture, which resumes it. Suspend
// stops the audio clock while the page is hidden (battery), Resume starts it again.
void ResumeAudio();
void SuspendAudio();
bool AudioRunning();  // some sound context is running

// The game font's file, which the page downloads beside the program (Module.vantorroFont), handed over
// once: empty when the page has none (or it was taken already).
std::vector<unsigned char> TakeFontFile();

// Routes the engine's log to the browser console: info to console.log, warnings to console.warn, errors
// to console.error.
void InstallConsoleLog();

}  // namespace engine::webpage

#pragma once
// What every program of the game does around the engine: installs the systems (input, physics, cameras,
// sound, drawing), uploads the font and icon atlases, registers and loads the game scene, and runs one
// frame at a time. The desktop and web programs differ only in their window, input and loop.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/DataDir.h"
#include "platform/audio/AudioDevice.h"
#include "platform/graphics/Renderer.h"

namespace app {

struct GameOptions {
    std::string dataDir;      // empty: the default data directory (or a scratch folder, below)
    // A run that must leave the player's progress alone (the simulator, an autoplayed demo): without a
    // dataDir its files go to a private scratch folder, removed at Shutdown.
    bool scratchData = false;
    bool seeded = false;      // else seeded from the clock
    uint64_t seed = 0;
    bool quietLog = false;
    int scene = 0;            // build index to start in (1: the engine showcase)
    int level = 0;            // 0: the stored level; else stored as the level before the scene loads
};

class GameLoop {
public:
    // renderer may be null (headless); audio null means the null device. False, with one log line and
    // nothing started, when the scratch folder asked for cannot be made.
    bool Start(const GameOptions& options, engine::Renderer* renderer, std::unique_ptr<engine::AudioDevice> audio);
    // Start in two parts, for a program that spreads its start-up over frames: the systems and atlases,
    // then (in a later frame) the scene.
    bool StartSystems(const GameOptions& options, engine::Renderer* renderer,
                      std::unique_ptr<engine::AudioDevice> audio);
    void LoadStartScene();
    // The same load spread over frames: Engine::ContinueSceneLoad then runs its steps one at a time.
    void BeginStartScene();
    // The drawable size in pixels (the UI canvas and the cameras follow it).
    void SetScreenSize(int width, int height);
    // One frame of `seconds` real time.
    void Frame(float seconds);
    // The window lost focus or was minimised: sound holds; the program stops calling Frame meanwhile.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Flushes what must not be lost (the preference store) before the program ends; removes the
    // scratch folder.
    void Shutdown();

private:
    bool paused_ = false;
    int startScene_ = 0;
    std::unique_ptr<engine::ScratchDirectory> scratch_;
};

}  // namespace app

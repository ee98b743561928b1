/*
 * Brings the engine up in a fixed order, passes it time, and takes it down again. StartSystems
 * settles the data directory before it touches the preferences, then installs the systems, uploads
 * the atlases and remembers the start scene, which LoadStartScene or BeginStartScene picks up
 * later. Shutdown runs the other way: preferences are saved and objects destroyed while the data
 * directory still stands, and a scratch folder goes last.
 */
#include "app/common/GameLoop.h"

#include "game/GameManager.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/audio/Audio.h"
#include "platform/camera/CameraBrain.h"
#include "platform/input/Input.h"
#include "platform/input/InputQueue.h"
#include "platform/physics/Physics.h"
#include "platform/graphics/SharedMeshes.h"
#include "platform/graphics/font/Font.h"
#include "platform/graphics/icons/IconAtlas.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/RenderGather.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/InputDispatcher.h"
#include "scene/Scenes.h"

namespace app {

using namespace engine;

bool GameLoop::Start(const GameOptions& options, Renderer* renderer, std::unique_ptr<AudioDevice> audio) {
    if (!StartSystems(options, renderer, std::move(audio))) return false;
    LoadStartScene();
    return true;
}

bool GameLoop::StartSystems(const GameOptions& options, Renderer* renderer, std::unique_ptr<AudioDevice> audio) {
    Log::SetQuiet(options.quietLog);
    // A named directory wins over scratchData; the scratch folder is made just when no directory
    // was given.
    if (options.dataDir.empty() && options.scratchData) {
        scratch_ = std::make_unique<ScratchDirectory>();  // logs when it cannot
        if (scratch_->path().empty()) return false;
        SetDataDirectory(scratch_->path());
    }
    if (!options.dataDir.empty()) SetDataDirectory(options.dataDir);
    // Has to follow the choice of directory, so that the level is stored where this run keeps its
    // files.
    if (options.level > 0) Preferences::SetInt(GameManager::levelSaveID, options.level);
    if (options.seeded) Random::Seed(options.seed);
    else Random::SeedFromClock();

    InstallInput();
    InstallPhysics();
    InstallCameras();
    Audio::Install(std::move(audio));
    MeshRenderer::SetMeshLibrary(&SharedMeshes());

    if (renderer) {
        Font& font = Font::Default();
        if (font.IsLoaded())
            font.SetTexture(renderer->CreateTexture(font.AtlasWidth(), font.AtlasHeight(), 1, font.AtlasPixels().data(), true));
        IconAtlas& icons = IconAtlas::Get();
        icons.SetTexture(renderer->CreateTexture(icons.Width(), icons.Height(), 1, icons.Pixels().data(), true));
        RenderGather::Install(renderer);
        RenderGather::AddContributor([](RenderFrame& frame) { GatherUi(frame.ui); });
    }

    scene::RegisterScenes();
    startScene_ = options.scene;
    return true;
}

void GameLoop::LoadStartScene() {
    BeginStartScene();
    while (!Engine::Get().ContinueSceneLoad()) {
    }
}

void GameLoop::BeginStartScene() {
    Engine& engine = Engine::Get();
    // An index with no registered scene falls back to scene 0.
    engine.BeginSceneLoad(engine.HasScene(startScene_) ? startScene_ : 0);
}

void GameLoop::SetScreenSize(int width, int height) { InputQueue::SetScreenSize(width, height); }

void GameLoop::Frame(float seconds) { Engine::Get().Tick(seconds); }

void GameLoop::SetPaused(bool paused) {
    // Callers may repeat the same state each frame; the audio device hears of changes alone.
    if (paused == paused_) return;
    paused_ = paused;
    Audio::device().SetPaused(paused);
}

void GameLoop::Shutdown() {
    Preferences::Save();
    // Every component's destroy step runs, so that none stays subscribed to a service that outlives it.
    Engine::Get().DestroyAllNow();
    Engine::Reset();
    // Fingers still down and keys still held belong to the run that ended.
    Input::Reset();
    // A directory given through dataDir never made a scratch folder, so it stays set here.
    if (scratch_) {
        scratch_.reset();
        SetDataDirectory({});
    }
}

}  // namespace app

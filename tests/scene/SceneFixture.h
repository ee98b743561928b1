#pragma once
// The whole game scene, headless, for the tests that play it: the real game loop at a stored level, frames
// until a state holds (the autoplay driving when asked, the level's end read as the simulator reads it),
// taps on the real buttons where they are on screen, and the quick way into the run.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "../platform/Harness.h"
#include "app/common/Autoplay.h"
#include "app/common/GameLoop.h"
#include "app/common/LevelOutcome.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gang/PlayerController.h"
#include "platform/input/InputInjector.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/LevelDrive.h"
#include "ui/UI_Manager.h"
#include "ui/WinPanel.h"

namespace testing_support {

struct SceneFixture : ::testing::Test {
    void Load(int level, uint64_t seed = 5) {
        engine::Preferences::SetInt(GameManager::levelSaveID, level);
        app::GameOptions options;
        options.seeded = true;
        options.seed = seed;
        options.quietLog = true;
        game.Start(options, nullptr, nullptr);
    }
    // Runs frames (the autoplay driving when asked) until `done` holds; false if it never does within
    // `seconds` of play.
    bool PlayUntil(const std::function<bool()>& done, float seconds, bool autoplay = false) {
        for (int f = 0; f < int(seconds / TestWorld::kFrame); ++f) {
            if (autoplay) pilot.Drive();
            world.Step();
            if (const app::LevelOutcome* end = reader.Observe()) outcome = *end;
            if (done()) return true;
        }
        return false;
    }
    static bool Shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }
    // A tap where the button is on screen, once it is shown and takes presses (at most `seconds`).
    bool TapOn(const engine::SceneObject* button, float seconds = 10) {
        const engine::Button* b = button ? button->GetComponentInChildren<engine::Button>() : nullptr;
        if (!b || !PlayUntil([&] { return Shown(&b->sceneObject()) && b->interactable(); }, seconds)) return false;
        engine::Vec2 centre, size;
        float turn = 0;
        b->GetComponent<engine::RectTransform>()->ScreenPlacement(centre, size, turn);
        engine::InputInjector::Tap(centre);
        return true;
    }
    PlayerController& Gang() { return *LevelManager::instance->playerController; }
    UI_Manager& Ui() { return *UI_Manager::instance; }
    // Start on the menu, out of the base with `gateBikes` bikes at the gate, until the gang rides.
    void StartRide(int gateBikes = 0) {
        ASSERT_TRUE(PlayUntil([] { return PressStart(); }, 2));
        ASSERT_TRUE(PlayUntil([&] { return LeaveBase(gateBikes); }, 3));
        ASSERT_TRUE(PlayUntil([&] { return Gang().isPlaying; }, 10));
    }
    // True once the scene has loaded again since `before` was its game manager (a handle: a new manager
    // may well take the old one's memory, never its handle).
    bool Reloaded(const engine::Ref<GameManager>& before, float seconds = 10) {
        return PlayUntil([&] { return !before && GameManager::instance && LevelManager::instance; }, seconds);
    }
    // The win screen's next-level button or the loss screen's Retry, whichever is up; true once the scene
    // has loaded again.
    bool ContinueFromEndScreen() {
        const engine::Ref<GameManager> before = GameManager::instance;
        const bool won = Shown(Ui().winPanel ? &Ui().winPanel->sceneObject() : nullptr);
        if (!TapOn(won ? Ui().winPanel->netLevelButton.get() : Ui().lossPanel.get())) return false;
        return Reloaded(before);
    }

    TestWorld world;
    app::GameLoop game;
    app::Autoplay pilot;
    app::LevelOutcomeReader reader;
    std::optional<app::LevelOutcome> outcome;
};

}  // namespace testing_support

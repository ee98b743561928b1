// The settings window in the game scene, pressed as a finger presses it: the gear on the main menu opens
// it, its switches mute all sound and block every buzz, and the choice holds across a scene reload and a
// restart of the app; a damaged preferences file starts with both switched on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../scene/SceneFixture.h"
#include "audio/AudioManagerMain.h"
#include "audio/Vibration.h"
#include "platform/DataDir.h"
#include "platform/audio/Audio.h"
#include "platform/storage/FileBackend.h"
#include "support/services/FakeServices.h"
#include "ui/SettingsHolder.h"

namespace fs = std::filesystem;

namespace {

struct SettingsInTheScene : testing_support::SceneFixture {
    ~SettingsInTheScene() override {
        if (running) game.Shutdown();
        Vibration::canVibrate = true;
        engine::AudioListener::SetVolume(1);
        engine::SetDataDirectory({});
        engine::Preferences::ResetForTests();
    }
    // One run of the app on the player's data folder: the preferences read from its file, as at launch.
    // The process-wide switches start as a fresh process has them.
    void Launch() {
        if (running) game.Shutdown();
        Vibration::canVibrate = true;
        engine::Preferences::UseBackend(std::make_unique<engine::FileBackend>(folder.path() / "preferences.json"));
        app::GameOptions options;
        options.dataDir = folder.path().string();
        options.seeded = true;
        options.quietLog = true;
        game.Start(options, nullptr, nullptr);
        running = true;
        ASSERT_TRUE(PlayUntil([] { return Holder() && UI_Manager::instance; }, 2));
    }
    // The gear on the main menu, until the window is up.
    bool OpenWindow() {
        return TapOn(engine::FindObject("Settings button")) && PlayUntil([&] { return Window()->activeInHierarchy(); }, 2);
    }
    static SettingsHolder* Holder() { return engine::FindObjectOfType<SettingsHolder>(true); }
    engine::SceneObject* Window() { return Ui().settingsWindow.get(); }
    // Both switches as stored and as shown, and what they do to the sound and the vibrator.
    void ExpectSwitchedOff(bool off) {
        SettingsHolder& s = *Holder();
        EXPECT_EQ(s.isVolumeOff, off);
        EXPECT_EQ(s.isVibrateOff, off);
        EXPECT_EQ(s.volumeOff->activeSelf(), off);
        EXPECT_EQ(s.vibrationOff->activeSelf(), off);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), off ? 0 : 1);
        EXPECT_EQ(Vibration::canVibrate, !off);
    }

    engine::ScratchDirectory folder;
    engine::FakeServices services;
    bool running = false;
};

TEST_F(SettingsInTheScene, SwitchedOffInTheWindowStaysOffAcrossAReloadAndARestart) {
    Launch();
    ExpectSwitchedOff(false);
    ASSERT_FALSE(Window()->activeInHierarchy());
    ASSERT_TRUE(OpenWindow());
    EXPECT_EQ(services.vibrator.Count("Vibrate(30)"), 1);

    ASSERT_TRUE(TapOn(&Holder()->volumeImage->sceneObject()));
    ASSERT_TRUE(PlayUntil([] { return Holder()->isVolumeOff; }, 2));
    ASSERT_TRUE(TapOn(&Holder()->vibrateImage->sceneObject()));
    ASSERT_TRUE(PlayUntil([] { return Holder()->isVibrateOff; }, 2));
    ExpectSwitchedOff(true);
    ASSERT_TRUE(TapOn(engine::FindObject("Close button")));
    ASSERT_TRUE(PlayUntil([&] { return !Window()->activeInHierarchy(); }, 2));

    // The next level: the manager and its mute carry over, the new window shows the off faces.
    const engine::Ref<GameManager> before = GameManager::instance;
    GameManager::instance->RestartScene(0);
    ASSERT_TRUE(Reloaded(before));
    ASSERT_TRUE(PlayUntil([] { return Holder() != nullptr; }, 2));
    world.Step();
    ExpectSwitchedOff(true);
    services.vibrator.ClearCalls();
    ASSERT_TRUE(TapOn(engine::FindObject("Start button")));
    ASSERT_TRUE(PlayUntil([&] { return Ui().inGameHolder->activeInHierarchy(); }, 3));
    EXPECT_TRUE(services.vibrator.Calls().empty());  // Start's 50 ms buzz is blocked

    // A restart of the app reads the file again.
    Launch();
    ExpectSwitchedOff(true);
    ASSERT_TRUE(OpenWindow());
    ASSERT_TRUE(TapOn(&Holder()->volumeImage->sceneObject()));
    ASSERT_TRUE(PlayUntil([] { return !Holder()->isVolumeOff; }, 2));
    ASSERT_TRUE(TapOn(&Holder()->vibrateImage->sceneObject()));
    ASSERT_TRUE(PlayUntil([] { return !Holder()->isVibrateOff; }, 2));
    ExpectSwitchedOff(false);
    EXPECT_EQ(services.vibrator.Count("Vibrate(20)"), 1);  // the switch's confirmation buzz
    Launch();
    ExpectSwitchedOff(false);
}

TEST_F(SettingsInTheScene, ADamagedPreferencesFileStartsWithSoundAndVibrationOnAndIsKeptAside) {
    Launch();
    ASSERT_TRUE(OpenWindow());
    ASSERT_TRUE(TapOn(&Holder()->volumeImage->sceneObject()));
    ASSERT_TRUE(PlayUntil([] { return Holder()->isVolumeOff; }, 2));
    game.Shutdown();
    running = false;
    std::ofstream(folder.path() / "preferences.json", std::ios::trunc) << "{\"version\": 1, \"volumeSaveID\": [[[";

    Launch();
    ExpectSwitchedOff(false);
    int asides = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
        asides += entry.path().filename().string().rfind("preferences.json.damaged-", 0) == 0;
    EXPECT_EQ(asides, 1);
}

}  // namespace

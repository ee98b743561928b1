// The audio manager as the game scene builds it: every sound the game plays by name is in the table its
// call reads, the music plays from the first level on through the reloads, and the run's engine loop is
// one voice, the manager's "Motor", whose pitch rises with the gang's speed.
#include <gtest/gtest.h>

#include "../scene/SceneFixture.h"
#include "audio/AudioManagerMain.h"
#include "game/GameTags.h"
#include "platform/audio/AudioSource.h"
#include "scene/GameScene.h"
#include "scene/art/SoundArt.h"

namespace {

using AudioInTheScene = testing_support::SceneFixture;

template <typename Table>
bool Holds(const Table& table, const std::string& name) {
    for (const auto& entry : table)
        if (entry.clipName == name && !entry.clip.empty()) return true;
    return false;
}

TEST_F(AudioInTheScene, EveryNamedSoundIsInItsTableAndTheMusicPlaysOnThroughAReload) {
    Load(3);
    ASSERT_TRUE(PlayUntil([] { return AudioManagerMain::instance && LevelManager::instance; }, 1));
    AudioManagerMain& audio = *AudioManagerMain::instance;
    for (const std::string& name : {GameTags::MotorSFX, GameTags::EngineStartSFX, GameTags::FightSFX,
                                    std::string("button"), std::string("coin")})
        EXPECT_TRUE(Holds(audio.soundClips, name)) << name;
    for (const std::string& name : {GameTags::GateOpenSFX, GameTags::PowerUpSFX, GameTags::FloorCrackSFX,
                                    GameTags::DieGangSFX})
        EXPECT_TRUE(Holds(audio.singleClips, name)) << name;
    ASSERT_TRUE(audio.musicSource && audio.effectsSource);
    EXPECT_TRUE(audio.musicSource->isPlaying());
    EXPECT_TRUE(audio.musicSource->loop());

    const engine::Ref<GameManager> before = GameManager::instance;
    const engine::Ref<AudioManagerMain> manager = AudioManagerMain::instance;
    GameManager::instance->RestartScene(0);
    ASSERT_TRUE(Reloaded(before));
    world.Step(2);
    EXPECT_EQ(AudioManagerMain::instance, manager);
    EXPECT_EQ(engine::FindObjectsOfType<AudioManagerMain>(true).size(), 1u);
    EXPECT_TRUE(manager->musicSource->isPlaying());
}

TEST_F(AudioInTheScene, TheRunHasOneEngineLoopAndItRisesWithSpeed) {
    Load(2);
    StartRide();
    AudioManagerMain& audio = *AudioManagerMain::instance;
    engine::AudioSource* motor = nullptr;
    for (SoundClips& entry : audio.soundClips)
        if (entry.clipName == GameTags::MotorSFX) motor = entry.audioSource.get();
    ASSERT_NE(motor, nullptr);
    EXPECT_EQ(Gang().engineSound.get(), motor);
    int engines = 0;
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
        engines += source->isPlaying() && source->clip.name() == motor->clip.name();
    EXPECT_EQ(engines, 1);
    EXPECT_TRUE(motor->loop());

    const float early = motor->pitch();
    ASSERT_TRUE(PlayUntil([&] { return Gang().speed >= Gang().movingForwardSpeed * 0.99f; }, 10));
    world.Step();
    EXPECT_GT(motor->pitch(), early + 0.2f);
    EXPECT_GT(motor->volume(), 0);
    for (const std::string& line : world.log.Lines()) EXPECT_EQ(line.find("not Found"), std::string::npos) << line;
}

// A program that shows its first screen before its sounds are made builds the scene without them and
// hands them out later: every table and voice then holds its sound, and the music plays as after a load.
// (Each test runs in a program of its own, so nothing is rendered before this one.)
TEST_F(AudioInTheScene, SoundsMadeAfterTheSceneReachEveryTableVoiceAndTheMusic) {
    scene::art::SoundsLater(true);
    Load(1);
    ASSERT_TRUE(PlayUntil([] { return AudioManagerMain::instance && LevelManager::instance; }, 1));
    AudioManagerMain& audio = *AudioManagerMain::instance;
    ASSERT_TRUE(audio.musicSource);
    EXPECT_TRUE(audio.musicSource->clip.empty()) << "the scene's load rendered the music";
    EXPECT_TRUE(audio.soundClips.front().clip.empty());

    for (auto& step : scene::art::LaterSoundSteps()) step();
    EXPECT_FALSE(scene::art::SoundsComeLater());
    scene::HandOutLaterSounds();

    for (const SoundClips& entry : audio.soundClips) {
        EXPECT_EQ(entry.clip, scene::art::MakeSound(entry.clipName)) << entry.clipName;
        EXPECT_FALSE(entry.clip.empty()) << entry.clipName;
        ASSERT_TRUE(entry.audioSource) << entry.clipName;
        EXPECT_EQ(entry.audioSource->clip, entry.clip) << entry.clipName;
    }
    for (const SingleClips& entry : audio.singleClips) EXPECT_FALSE(entry.clip.empty()) << entry.clipName;
    EXPECT_FALSE(audio.musicSource->clip.empty());
    EXPECT_TRUE(audio.musicSource->isPlaying());
    EXPECT_FALSE(Gang().engineSound->clip.empty());
}

}  // namespace

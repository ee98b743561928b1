// The audio manager: sounds by name from their own table, the shared voice of the voice-overs, the
// switches that silence them, and one manager for the whole run of the app.
#include <gtest/gtest.h>

#include <vector>

#include "audio/AudioManagerMain.h"
#include "game/GameTags.h"
#include "platform/Harness.h"
#include "platform/Random.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

// A constant signal on one channel at 8000 samples a second, so 0.5 seconds is 4000 samples. The
// tests tell clips apart by name, so each tone needs its own.
AudioClip Tone(const char* name, float seconds) {
    return AudioClip::FromFloat(name, std::vector<float>(size_t(seconds * 8000), 0.1f), 1, 8000);
}

// Builds one manager with small tables for every test. The effects voice sits on an object that is
// active from the start, while the manager and the music share a holder that stays inactive until
// everything is filled in. The pointers are plain ones into objects of the world, so they hold
// only as long as the world does.
struct AudioManagerMainTest : ::testing::Test {
    AudioManagerMainTest() {
        engine::Audio::Install(nullptr);
        engine::SceneObject& object = world.Create("Audio");
        effects = &object.AddComponent<AudioSource>();
        // Added before its awake step runs, as a scene would: the tables are filled first.
        engine::SceneObject& holder = world.Create("Holder");
        holder.SetActive(false);
        manager = &holder.AddComponent<AudioManagerMain>();
        // Voice() takes an index into this list, and the tests rely on the order: 0 motor, 1
        // fight, 2 shadow, 3 button. "shadow" carries the gate's name, which singleClips uses too,
        // so a search in the wrong table would show.
        manager->soundClips = {{Tone("motor", 1), GameTags::MotorSFX, 0.5f, {}},
                               {Tone("fight", 1), GameTags::FightSFX, 1, {}},
                               {Tone("shadow", 1), GameTags::GateOpenSFX, 1, {}},
                               {Tone("click", 0.1f), "button", 1, {}}};
        manager->singleClips = {{Tone("gate", 0.5f), GameTags::GateOpenSFX}, {Tone("power", 0.5f), GameTags::PowerUpSFX}};
        // Three variants let a scripted draw be followed to its clip; the second entry has a
        // single variant, the smallest choice there is.
        manager->clipsRandom = {{{Tone("whoosh-a", 0.3f), Tone("whoosh-b", 0.3f), Tone("whoosh-c", 0.3f)}, "whoosh", 0.4f, {}},
                                {{Tone("only", 0.3f)}, "single", 1, {}}};
        manager->effectsSource = effects;
        music = &holder.AddComponent<AudioSource>();  // switches on with the manager, as in a scene
        music->clip = Tone("music", 2);
        music->SetLoop(true);
        music->playOnAwake = true;
        manager->musicSource = music;
        manager->normalMixer = engine::Audio::CreateGroup("normal");
        manager->lowMixer = engine::Audio::CreateGroup("low", 0.5f, 900);
        // Runs the awake steps on the filled tables. The voices left empty above exist after this,
        // and playOnAwake starts the music.
        holder.SetActive(true);
    }
    // The listener's volume is shared by the whole program, not held by the world, so a test that
    // silenced it would leave the next one silent.
    ~AudioManagerMainTest() override { engine::AudioListener::SetVolume(1); }

    // Dereferences without a check, so it is valid only once the manager has given the entry its
    // voice.
    AudioSource& Voice(size_t entry) const { return *manager->soundClips[entry].audioSource; }

    testing_support::TestWorld world;
    AudioSource* effects = nullptr;
    AudioSource* music = nullptr;
    AudioManagerMain* manager = nullptr;
};

TEST_F(AudioManagerMainTest, EveryNamedSoundHasItsOwnVoiceAndPlayingAgainRestartsIt) {
    ASSERT_EQ(AudioManagerMain::instance.get(), manager);
    ASSERT_TRUE(manager->soundClips[0].audioSource);
    EXPECT_EQ(Voice(0).clip.name(), "motor");
    EXPECT_FLOAT_EQ(Voice(0).volume(), 0.5f);

    manager->Play(GameTags::MotorSFX, true);
    manager->Play(GameTags::FightSFX);
    // Half of the one-second clip has played. Without a restart the position would stay near 0.5
    // and fail the 0.05 limit below.
    world.StepSeconds(0.5f);
    manager->Play(GameTags::MotorSFX, true);
    EXPECT_TRUE(Voice(0).isPlaying());
    EXPECT_TRUE(Voice(0).loop());
    EXPECT_LT(Voice(0).time(), 0.05f);  // restarted, not a second engine
    EXPECT_TRUE(Voice(1).isPlaying());
    EXPECT_FALSE(Voice(1).loop());

    manager->StopSound(GameTags::MotorSFX);
    EXPECT_FALSE(Voice(0).isPlaying());
    EXPECT_TRUE(Voice(1).isPlaying());
}

TEST_F(AudioManagerMainTest, VoiceOversShareTheEffectsVoiceAndEachOperationSearchesOnlyItsOwnTable) {
    manager->PlayVOSingle(GameTags::PowerUpSFX, 0.3f);
    EXPECT_EQ(effects->clip.name(), "power");
    EXPECT_FLOAT_EQ(effects->volume(), 0.3f);
    EXPECT_TRUE(effects->isPlaying());
    manager->PlayVOSingle(GameTags::GateOpenSFX);  // cuts the one before; volume back to 1
    EXPECT_EQ(effects->clip.name(), "gate");
    EXPECT_FLOAT_EQ(effects->volume(), 1);
    EXPECT_FALSE(Voice(2).isPlaying());  // the named sound of the same name is another table's

    // Each name is missing from the table its call searches: PowerUp is only a single clip, Motor
    // only a named sound, and DieGang is in neither. Each call logs one line and leaves the
    // effects voice on "gate".
    manager->Play(GameTags::PowerUpSFX);
    manager->StopSound(GameTags::DieGangSFX);
    manager->PlayVOSingle(GameTags::MotorSFX);
    EXPECT_EQ(world.log.Count("Sound PowerUp not Found"), 1);
    EXPECT_EQ(world.log.Count("Sound DieGang not Found"), 1);
    EXPECT_EQ(world.log.Count("Sound Motor not Found"), 1);
    EXPECT_EQ(effects->clip.name(), "gate");
}

TEST_F(AudioManagerMainTest, SwitchedOffEffectsPlayAndLogNothingButStillStopAndHasSoundFollowsBothSwitches) {
    EXPECT_TRUE(manager->HasSound());
    manager->Play(GameTags::MotorSFX, true);
    manager->DisableSFX();
    EXPECT_FALSE(manager->HasSound());
    manager->Play(GameTags::FightSFX);
    manager->PlayVOSingle(GameTags::GateOpenSFX);
    // An unknown name logs nothing here, since with the effects off the call ends without
    // reporting a failed search.
    manager->Play("nothing by that name");
    EXPECT_FALSE(Voice(1).isPlaying());
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_EQ(world.log.Count("Sound nothing by that name not Found"), 0);
    manager->StopSound(GameTags::MotorSFX);
    EXPECT_FALSE(Voice(0).isPlaying());

    manager->EnableSFX();
    manager->DisableAudioLisner();  // the master switch: sounds run, silently
    EXPECT_FALSE(manager->HasSound());
    manager->Play(GameTags::FightSFX);
    EXPECT_TRUE(Voice(1).isPlaying());
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    manager->EnableAudioLisner();
    EXPECT_TRUE(manager->HasSound());
}

TEST_F(AudioManagerMainTest, VariantsPlayOnTheirOwnVoiceAndRandomizedEffectsTakeAPitchInTheirRange) {
    AudioSource& whoosh = *manager->clipsRandom[0].audioSource;
    EXPECT_FLOAT_EQ(whoosh.volume(), 0.4f);
    // Each call uses up one scripted value, and the range from 0 to 1 is split evenly among three
    // clips: 0 gives the first, 0.5 the middle one and 0.99 the last.
    engine::Random::Looks().Script({0, 0.5f, 0.99f});
    const char* expected[] = {"whoosh-a", "whoosh-b", "whoosh-c"};
    for (const char* name : expected) {
        manager->PlayRandomized("whoosh");
        EXPECT_EQ(whoosh.clip.name(), name);
        EXPECT_TRUE(whoosh.isPlaying());
    }
    // With one variant every draw has to land on it, repeats included.
    for (int i = 0; i < 5; ++i) {
        manager->PlayRandomized("single");
        EXPECT_EQ(manager->clipsRandom[1].audioSource->clip.name(), "only");
    }
    manager->PlayRandomized(GameTags::MotorSFX);  // another table's name
    EXPECT_EQ(world.log.Count("Sound Motor not Found"), 1);

    const std::vector<AudioClip> steps{Tone("step-1", 0.2f), Tone("step-2", 0.2f)};
    manager->DisableSFX();
    manager->PlaySingle(steps[0]);
    EXPECT_FALSE(manager->EffectSourceIsPlaying());
    // The pitch is random, so it is checked against the manager's own limits over twenty draws
    // instead of for one value.
    for (int i = 0; i < 20; ++i) {
        manager->RandomizeSFX(steps);  // heard even with the effects off: it never asks
        EXPECT_GE(effects->pitch(), manager->lowPitchRange);
        EXPECT_LE(effects->pitch(), manager->highPitchRange);
    }
    EXPECT_TRUE(manager->EffectSourceIsPlaying());
    // An empty list has no clip to pick; the call only has to return.
    manager->RandomizeSFX({});
}

TEST_F(AudioManagerMainTest, TheMusicPlaysFromTheStartAndItsButtonAndRoutesSwitchIt) {
    EXPECT_TRUE(music->isPlaying());
    manager->MusicButtonPressed();
    EXPECT_TRUE(manager->musicMuted);
    EXPECT_FALSE(music->isPlaying());
    // The press itself plays the click. It lasts 0.1 seconds, so it is checked before the world
    // steps.
    EXPECT_TRUE(Voice(3).isPlaying());  // "button"
    manager->MusicButtonPressed();
    EXPECT_FALSE(manager->musicMuted);
    EXPECT_TRUE(music->isPlaying());

    manager->SetLowMixer();
    EXPECT_EQ(music->outputGroup().name, "low");
    manager->SetnormalMixer();
    EXPECT_EQ(music->outputGroup().name, "normal");
}

TEST_F(AudioManagerMainTest, OneManagerLivesThroughSceneLoadsAndTheNextLevelsOneRemovesItself) {
    engine::Ref<engine::SceneObject> later;
    // An empty `later` alone could also mean that the scene was never built; this flag tells the
    // two apart.
    bool built = false;
    // The builder runs during the load, after this call has returned, so both captured variables
    // must outlive the steps below.
    world.engine().RegisterScene(0, "level", [&later, &built] {
        built = true;
        engine::SceneObject& object = engine::CreateObject("Audio of the next level");
        object.AddComponent<AudioManagerMain>();
        later = &object;
    });
    manager->Play(GameTags::MotorSFX, true);
    world.engine().LoadScene(0);
    // The load takes effect while the world steps, and the surplus manager's object has to be gone
    // by the end of these two frames.
    world.Step(2);
    ASSERT_TRUE(built);
    ASSERT_TRUE(AudioManagerMain::instance);
    EXPECT_EQ(AudioManagerMain::instance.get(), manager);
    EXPECT_TRUE(Voice(0).isPlaying());  // the engine loop carries on across the load
    EXPECT_FALSE(later);
}

}  // namespace

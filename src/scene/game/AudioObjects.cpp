// The audio manager with every named sound of the game, the shared voice of the voice-overs and the
// background music, and the gang's engine loop pitched by its speed. The manager survives scene loads, so
// only the first level builds it and its music plays on through the later ones.
#include "audio/AudioManagerMain.h"
#include "audio/MotorPitch.h"
#include "game/GameTags.h"
#include "gang/PlayerController.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "scene/art/SoundArt.h"
#include "scene/game/SceneParts.h"

namespace scene::game {
using namespace engine;

namespace {

// Each sound's level, set by ear against the music and measured with the wave driver, so that no sound
// stands out more than 6 dB above the music's average.
constexpr float kMusicVolume = 0.55f;
struct NamedVolume {
    const std::string& name;
    float volume;
};
const NamedVolume kSoundVolumes[] = {
    {GameTags::MotorSFX, 0.45f}, {GameTags::EngineStartSFX, 0.6f}, {GameTags::FightSFX, 0.6f},
};
const NamedVolume kVoiceOvers[] = {
    {GameTags::GateOpenSFX, 1}, {GameTags::PowerUpSFX, 0.3f}, {GameTags::FloorCrackSFX, 1}, {GameTags::DieGangSFX, 1},
};

}  // namespace

void BuildAudio(SceneObject& gangRoot) {
    if (auto* gang = gangRoot.GetComponent<PlayerController>())
        gangRoot.AddComponent<MotorPitch>().gang = Ref<PlayerController>(*gang);
    // The first level's manager lives on with its music; a copy would only remove itself again, after its
    // music had sounded for a frame over the first one's.
    if (AudioManagerMain::instance) return;

    SceneObject& object = CreateObject("AudioManager");
    auto& audio = object.AddComponent<AudioManagerMain>();
    for (const NamedVolume& sound : kSoundVolumes)
        audio.soundClips.push_back({art::MakeSound(sound.name), sound.name, sound.volume, {}});
    audio.soundClips.push_back({art::MakeSound("button"), "button", 0.8f, {}});
    audio.soundClips.push_back({art::MakeSound("coin"), "coin", 0.7f, {}});
    for (const NamedVolume& sound : kVoiceOvers) audio.singleClips.push_back({art::MakeSound(sound.name), sound.name});

    auto& effects = object.AddComponent<AudioSource>();
    audio.effectsSource = Ref<AudioSource>(effects);
    auto& music = object.AddComponent<AudioSource>();
    music.clip = art::MakeSound(art::kMusicSound);
    music.SetLoop(true);
    music.SetVolume(kMusicVolume);
    music.playOnAwake = true;
    audio.musicSource = Ref<AudioSource>(music);
    // The music's routes: as mixed, and muffled and lower behind a screen.
    audio.normalMixer = Audio::CreateGroup("Music");
    audio.lowMixer = Audio::CreateGroup("Music low", 0.5f, 900);
    music.SetOutputGroup(audio.normalMixer);
}

}  // namespace scene::game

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

// Each sound's level, set by ear against the music and measured with the wave driver (the audio tests'
// loudness table), so that no sound stands out more than 6 dB above the music's average. The voice-overs
// share the effects voice at the volume their caller passes, so theirs is the caller's (PowerUp is quiet).
const std::vector<SoundLevel>& SoundLevels() {
    static const std::vector<SoundLevel> levels = {
        {art::kMusicSound, 0.8f, SoundLevel::Table::Music},
        {GameTags::MotorSFX, 0.6f, SoundLevel::Table::Named},
        {GameTags::EngineStartSFX, 0.5f, SoundLevel::Table::Named},
        {GameTags::FightSFX, 0.6f, SoundLevel::Table::Named},
        {"button", 1, SoundLevel::Table::Named},
        {"coin", 0.8f, SoundLevel::Table::Named},
        {GameTags::GateOpenSFX, 1, SoundLevel::Table::VoiceOver},
        {GameTags::PowerUpSFX, 0.3f, SoundLevel::Table::VoiceOver},
        {GameTags::FloorCrackSFX, 1, SoundLevel::Table::VoiceOver},
        {GameTags::DieGangSFX, 1, SoundLevel::Table::VoiceOver},
    };
    return levels;
}


void BuildAudio(SceneObject& gangRoot) {
    if (auto* gang = gangRoot.GetComponent<PlayerController>())
        gangRoot.AddComponent<MotorPitch>().gang = Ref<PlayerController>(*gang);
    // The first level's manager lives on with its music; a copy would only remove itself again, after its
    // music had sounded for a frame over the first one's.
    if (AudioManagerMain::instance) return;

    SceneObject& object = CreateObject("AudioManager");
    auto& audio = object.AddComponent<AudioManagerMain>();
    float musicVolume = 1;
    for (const SoundLevel& sound : SoundLevels()) {
        if (sound.table == SoundLevel::Table::Named)
            audio.soundClips.push_back({art::MakeSound(sound.name), sound.name, sound.volume, {}});
        else if (sound.table == SoundLevel::Table::VoiceOver)
            audio.singleClips.push_back({art::MakeSound(sound.name), sound.name});
        else
            musicVolume = sound.volume;
    }

    auto& effects = object.AddComponent<AudioSource>();
    audio.effectsSource = Ref<AudioSource>(effects);
    auto& music = object.AddComponent<AudioSource>();
    music.clip = art::MakeSound(art::kMusicSound);
    music.SetLoop(true);
    music.SetVolume(musicVolume);
    music.playOnAwake = true;
    audio.musicSource = Ref<AudioSource>(music);
    // The music's routes: as mixed, and muffled and lower behind a screen.
    audio.normalMixer = Audio::CreateGroup("Music");
    audio.lowMixer = Audio::CreateGroup("Music low", 0.5f, 900);
    music.SetOutputGroup(audio.normalMixer);
}

void HandOutSounds() {
    AudioManagerMain* audio = AudioManagerMain::instance.get();
    if (!audio) return;
    for (SoundClips& entry : audio->soundClips) {
        if (!entry.clip.empty()) continue;
        entry.clip = art::MakeSound(entry.clipName);
        if (AudioSource* voice = entry.audioSource.get(); voice && voice->clip.empty()) voice->clip = entry.clip;
    }
    for (SingleClips& entry : audio->singleClips)
        if (entry.clip.empty()) entry.clip = art::MakeSound(entry.clipName);
    if (AudioSource* music = audio->musicSource.get(); music && music->clip.empty()) {
        music->clip = art::MakeSound(art::kMusicSound);
        if (music->playOnAwake) music->Play();  // nothing while the music is switched off
    }
    for (PlayerController* gang : FindObjectsOfType<PlayerController>(true))
        if (AudioSource* voice = gang->engineSound.get(); voice && voice->clip.empty())
            voice->clip = art::MakeSound(GameTags::MotorSFX);
}

}  // namespace scene::game

#include "audio/AudioManagerMain.h"

#include "platform/Log.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"

void AudioManagerMain::Awake() {
    if (instance && instance.get() != this) {
        // A later scene load brings its own manager: the first one keeps the switches and what plays.
        engine::Destroy(sceneObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(sceneObject());
    for (SoundClips& entry : soundClips) {
        engine::AudioSource& voice = sceneObject().AddComponent<engine::AudioSource>();
        voice.clip = entry.clip;
        voice.SetVolume(entry.Volume);
        entry.audioSource = &voice;
    }
}

template <typename Entry>
Entry* AudioManagerMain::Find(std::vector<Entry>& table, const std::string& name) {
    for (Entry& entry : table)
        if (entry.clipName == name) return &entry;
    engine::Log::Info("Sound " + name + " not Found");
    return nullptr;
}

void AudioManagerMain::Play(const std::string& name, bool loop) {
    if (sfxDisabled) return;
    SoundClips* entry = Find(soundClips, name);
    engine::AudioSource* voice = entry ? entry->audioSource.get() : nullptr;
    if (!voice) return;
    voice->SetLoop(loop);
    voice->Play();
}

void AudioManagerMain::PlayVOSingle(const std::string& name, float volume) {
    if (sfxDisabled) return;
    SingleClips* entry = Find(singleClips, name);
    engine::AudioSource* voice = effectsSource.get();
    if (!entry || !voice) return;
    voice->clip = entry->clip;
    voice->SetVolume(volume);
    voice->Play();
}

void AudioManagerMain::StopSound(const std::string& name) {
    SoundClips* entry = Find(soundClips, name);
    if (engine::AudioSource* voice = entry ? entry->audioSource.get() : nullptr) voice->Stop();
}

bool AudioManagerMain::HasSound() const { return engine::AudioListener::volume() > 0 && !sfxDisabled; }

void AudioManagerMain::EnableAudioLisner() { engine::AudioListener::SetVolume(1); }

void AudioManagerMain::DisableAudioLisner() { engine::AudioListener::SetVolume(0); }

/*
 * Looks sounds up by name in scene-filled tables and plays them on two kinds of voice. Awake gives
 * the entries of soundClips and clipsRandom an AudioSource each, so different names can overlap,
 * while voice-overs, single clips and randomized effects share effectsSource and can affect one
 * another. Awake must have run before Play, PlayRandomized or StopSound can reach a voice. The
 * music has a separate source, which sfxDisabled does not touch.
 */
#include "audio/AudioManagerMain.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"

void AudioManagerMain::Awake() {
    if (instance && instance.get() != this) {
        // A later scene load brings its own manager: the first one keeps the switches and what plays.
        engine::Destroy(sceneObject());
        // Returns before any voices are made, so the duplicate's tables stay without sources.
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(sceneObject());
    for (SoundClips& entry : soundClips) {
        engine::AudioSource& voice = sceneObject().AddComponent<engine::AudioSource>();
        voice.clip = entry.clip;
        voice.SetVolume(entry.Volume);
        // The entry refers to a component on this object, which persists across scene loads, so
        // the voice stays usable from level to level.
        entry.audioSource = &voice;
    }
    for (ClipsRandom& entry : clipsRandom) {
        engine::AudioSource& voice = sceneObject().AddComponent<engine::AudioSource>();
        voice.SetVolume(entry.Volume);  // the clip is picked at each play
        entry.audioSource = &voice;
    }
}

template <typename Entry>
Entry* AudioManagerMain::Find(std::vector<Entry>& table, const std::string& name) {
    // Names are compared exactly, case included, and with duplicates the first entry wins. The
    // result points into the table, so it must not be kept across a change to that table's size.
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
    // Set at each play, because the voice would otherwise keep the loop setting of the call
    // before.
    voice->SetLoop(loop);
    voice->Play();
}

void AudioManagerMain::PlayVOSingle(const std::string& name, float volume) {
    if (sfxDisabled) return;
    SingleClips* entry = Find(singleClips, name);
    engine::AudioSource* voice = effectsSource.get();
    if (!entry || !voice) return;
    voice->clip = entry->clip;
    // The volume stays on the shared voice after this clip ends, so later sounds on effectsSource
    // inherit it.
    voice->SetVolume(volume);
    voice->Play();
}

void AudioManagerMain::PlayRandomized(const std::string& name) {
    if (sfxDisabled) return;
    ClipsRandom* entry = Find(clipsRandom, name);
    engine::AudioSource* voice = entry ? entry->audioSource.get() : nullptr;
    // An empty list has no valid index to draw, so it is turned away before the pick.
    if (!voice || entry->clips.empty()) return;
    voice->clip = entry->clips[size_t(engine::Random::Looks().Range(0, int(entry->clips.size())))];
    voice->Play();
}

void AudioManagerMain::StopSound(const std::string& name) {
    SoundClips* entry = Find(soundClips, name);
    if (engine::AudioSource* voice = entry ? entry->audioSource.get() : nullptr) voice->Stop();
}

void AudioManagerMain::PlaySingle(const engine::AudioClip& clip) {
    if (sfxDisabled) return;
    if (engine::AudioSource* voice = effectsSource.get()) voice->PlayOneShot(clip);
}

void AudioManagerMain::RandomizeSFX(const std::vector<engine::AudioClip>& clips) {
    engine::AudioSource* voice = effectsSource.get();
    if (!voice || clips.empty()) return;
    const size_t pick = size_t(engine::Random::Looks().Range(0, int(clips.size())));
    voice->SetPitch(engine::Random::Looks().Range(lowPitchRange, highPitchRange));
    voice->clip = clips[pick];
    voice->Play();
}

bool AudioManagerMain::EffectSourceIsPlaying() const {
    const engine::AudioSource* voice = effectsSource.get();
    return voice && voice->isPlaying();
}

// The music button has no say here: with the music muted this can still be true.
bool AudioManagerMain::HasSound() const { return engine::AudioListener::volume() > 0 && !sfxDisabled; }

void AudioManagerMain::EnableAudioLisner() { engine::AudioListener::SetVolume(1); }

void AudioManagerMain::DisableAudioLisner() { engine::AudioListener::SetVolume(0); }

void AudioManagerMain::PlayMainMusic() {
    if (engine::AudioSource* music = musicSource.get()) music->SetEnabled(true);
}

void AudioManagerMain::StopMainMusic() {
    if (engine::AudioSource* music = musicSource.get()) music->SetEnabled(false);
}

void AudioManagerMain::MusicButtonPressed() {
    // Played before the switch flips and on its own voice, so the click is heard whichever way the
    // music goes.
    Play("button", false);
    musicMuted = !musicMuted;
    if (musicMuted)
        StopMainMusic();
    else
        PlayMainMusic();
}

void AudioManagerMain::SetLowMixer() {
    if (engine::AudioSource* music = musicSource.get()) music->SetOutputGroup(lowMixer);
}

void AudioManagerMain::SetnormalMixer() {
    if (engine::AudioSource* music = musicSource.get()) music->SetOutputGroup(normalMixer);
}

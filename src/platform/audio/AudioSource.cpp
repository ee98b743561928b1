/*
 * Drives one device voice, created in Awake and destroyed in OnDestroy, on behalf of a component.
 * Volume, pitch, loop and group are also kept here, so the setters work before the voice exists
 * and the next play hands the stored values over.
 */
#include "platform/audio/AudioSource.h"

#include "platform/Tween.h"

namespace engine {

void AudioSource::Awake() { voice_ = Audio::device().CreateVoice(); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Audio::device().Stop(voice_); }

void AudioSource::OnDestroy() {
    Audio::device().DestroyVoice(voice_);
    // With the id cleared, a later Play or PlayOneShot returns early.
    voice_ = {};
}

void AudioSource::SetVolume(float v) {
    volume_ = ClampVolume(v);
    Audio::device().SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float p) {
    pitch_ = ClampPitch(p);
    Audio::device().SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Audio::device().SetLoop(voice_, loop);
}

void AudioSource::SetOutputGroup(const AudioMixerGroup& group) {
    group_ = group;
    Audio::device().SetGroup(voice_, group.id);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !voice_) return;
    // Sent again because a group chosen before Awake reached no voice and was only stored.
    Audio::device().SetGroup(voice_, group_.id);
    Audio::device().Play(voice_, clip, {volume_, pitch_, loop_});
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !voice_) return;
    // One-shots take the voice's volume, which a SetVolume before Awake could not set.
    Audio::device().SetVolume(voice_, volume_);
    Audio::device().PlayOneShot(voice_, oneShot, volumeScale);
}

void AudioSource::Stop() { Audio::device().Stop(voice_); }
bool AudioSource::isPlaying() const { return Audio::device().IsPlaying(voice_); }
float AudioSource::time() const { return Audio::device().PlaybackTime(voice_); }

}  // namespace engine

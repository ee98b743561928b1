#pragma once
// A voice on a scene object: plays its clip (looping or not) and one-shots on top, through a mixer group.
// Disabling the component stops it; enabling it again plays the clip when playOnAwake is set (music that
// switches on with its source).
#include "platform/Component.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClip clip;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);             // 0..1, applies at once, also to what plays
    float pitch() const { return pitch_; }
    void SetPitch(float p);              // playback rate, 0.01..4
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    const AudioMixerGroup& outputGroup() const { return group_; }
    void SetOutputGroup(const AudioMixerGroup& group);

    void Play();                         // the clip from its start (when enabled and active)
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;
    float time() const;                  // seconds into the clip

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioVoiceId voice_;
    AudioMixerGroup group_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
};

}  // namespace engine

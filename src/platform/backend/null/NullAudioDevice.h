#pragma once
// The silent device of the simulator and the tests, and the fallback of a machine without sound. It plays
// nothing but keeps the playing state a real device would have: each play advances by Update's time
// times its pitch, a non-looping play stops at its clip's end and a looping one goes round until stopped.
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    std::string_view BackendName() const override { return "null"; }

    bool CreateBuffer(const AudioClip& clip) override;
    void DestroyBuffer(const AudioClip& clip) override;

    AudioVoiceId CreateVoice() override;
    void DestroyVoice(AudioVoiceId voice) override;
    void Play(AudioVoiceId voice, const AudioClip& clip, const VoiceParams& params) override;
    void PlayOneShot(AudioVoiceId voice, const AudioClip& clip, float volumeScale = 1) override;
    void Stop(AudioVoiceId voice) override;
    void SetVolume(AudioVoiceId voice, float volume) override;
    void SetPitch(AudioVoiceId voice, float pitch) override;
    void SetLoop(AudioVoiceId voice, bool loop) override;
    void SetGroup(AudioVoiceId voice, MixerGroupId group) override;
    VoiceParams Params(AudioVoiceId voice) const override;
    bool IsPlaying(AudioVoiceId voice) const override;
    float PlaybackTime(AudioVoiceId voice) const override;

    void SetListenerVolume(float volume) override { listenerVolume_ = ClampVolume(volume); }
    float ListenerVolume() const override { return listenerVolume_; }

    MixerGroupId CreateGroup() override;
    void DestroyGroup(MixerGroupId group) override;
    void SetGroupVolume(MixerGroupId group, float volume) override;
    void SetGroupLowPass(MixerGroupId group, float cutoffHz) override;
    float GroupVolume(MixerGroupId group) const override;
    float GroupLowPass(MixerGroupId group) const override;

    void Update(float deltaSeconds) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    bool IsPaused() const override { return paused_; }
    void SetMuted(bool muted) override { muted_ = muted; }
    bool IsMuted() const override { return muted_; }

    // What a test may ask beyond the device interface.
    AudioClip MainClip(AudioVoiceId voice) const;  // the clip of the main play; empty when it is not playing
    int OneShotCount(AudioVoiceId voice) const;    // one-shots still playing
    MixerGroupId GroupOf(AudioVoiceId voice) const;
    // The gain the voice's main play would reach the speakers with: volume × group volume × listener
    // volume, 0 while muted.
    float OutputGain(AudioVoiceId voice) const;
    bool HasBuffer(const AudioClip& clip) const;   // the clip is uploaded (virtually)
    size_t BufferCount() const { return buffers_.size(); }
    size_t VoiceCount() const { return voices_.size(); }

private:
    struct Playback {
        AudioClip clip;         // held so that the clip lives while it plays
        double position = 0;    // seconds into the clip
        float volumeScale = 1;  // one-shots only
    };
    struct Voice {
        VoiceParams params;
        MixerGroupId group;
        std::optional<Playback> main;
        std::vector<Playback> oneShots;
    };
    struct GroupState {
        float volume = 1;
        float lowPass = kLowPassOpen;
    };

    Voice* Find(AudioVoiceId voice);
    const Voice* Find(AudioVoiceId voice) const;
    void Upload(const AudioClip& clip);

    std::unordered_map<uint32_t, Voice> voices_;
    std::unordered_map<uint32_t, GroupState> groups_;
    std::unordered_map<uint64_t, std::weak_ptr<const void>> buffers_;  // by clip id
    uint32_t nextVoice_ = 1;
    uint32_t nextGroup_ = 1;
    float listenerVolume_ = 1;
    bool paused_ = false;
    bool muted_ = false;
};

}  // namespace engine

#pragma once
// A device that can take its real output later. A browser lets a page make sound only after the player's
// first gesture, and opening the output costs a long moment of start-up, so the web build starts on this
// device (silent, over the null device) and hands it the real one at the first tap. What the game made
// before carries over: mixer groups with their volume and filter, voices with their group and params, the
// listener volume, pause and mute, and the looping plays (music and hums, started again from their
// start). Short plays and one-shots in flight when the output comes are not carried over; neither are
// buffers uploaded ahead (they upload again at their first play).
//
// Its ids are its own and stay valid across the handover: the game never sees the change.
#include <memory>
#include <map>

#include "platform/audio/AudioDevice.h"

namespace engine {

class HandoverAudioDevice final : public AudioDevice {
public:
    HandoverAudioDevice();  // starts on a null device
    explicit HandoverAudioDevice(std::unique_ptr<AudioDevice> first);

    // Moves everything to next and plays through it from now on; a null next changes nothing.
    void Handover(std::unique_ptr<AudioDevice> next);
    const AudioDevice& output() const { return *out_; }

    std::string_view BackendName() const override { return out_->BackendName(); }

    bool CreateBuffer(const AudioClip& clip) override { return out_->CreateBuffer(clip); }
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

    void SetListenerVolume(float volume) override { out_->SetListenerVolume(volume); }
    float ListenerVolume() const override { return out_->ListenerVolume(); }

    MixerGroupId CreateGroup() override;
    void DestroyGroup(MixerGroupId group) override;
    void SetGroupVolume(MixerGroupId group, float volume) override;
    void SetGroupLowPass(MixerGroupId group, float cutoffHz) override;
    float GroupVolume(MixerGroupId group) const override;
    float GroupLowPass(MixerGroupId group) const override;

    void Update(float deltaSeconds) override { out_->Update(deltaSeconds); }
    void SetPaused(bool paused) override { out_->SetPaused(paused); }
    bool IsPaused() const override { return out_->IsPaused(); }
    void SetMuted(bool muted) override { out_->SetMuted(muted); }
    bool IsMuted() const override { return out_->IsMuted(); }

private:
    struct Voice {
        AudioVoiceId out;
        MixerGroupId group;  // ours
        AudioClip loop;      // the main play while it loops: what a handover starts again
    };
    const Voice* Find(AudioVoiceId voice) const;
    Voice* Find(AudioVoiceId voice);
    MixerGroupId Out(MixerGroupId group) const;  // an unknown group is the master route

    std::unique_ptr<AudioDevice> out_;
    std::map<uint32_t, Voice> voices_;
    std::map<uint32_t, MixerGroupId> groups_;  // ours -> the output's
    uint32_t nextVoice_ = 1, nextGroup_ = 1;
};

}  // namespace engine

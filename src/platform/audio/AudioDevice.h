#pragma once
// The sound device as the engine's audio sources see it: voices that play clips, mixer groups that voices
// are routed through, and the listener's master volume. The app installs one implementation (OpenAL on
// desktop and web, the null device headless and in tests); all of them keep the same playing state, so
// a test on the null device holds for the real one.
//
// Everything runs on the main thread. Calls on a voice or group that does not exist (never made, or
// destroyed) do nothing and queries on it return false or 0: a stale id never crashes.
#include <cstdint>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace engine {

struct AudioVoiceId {
    uint32_t value = 0;  // 0: no voice
    explicit operator bool() const { return value != 0; }
    bool operator==(const AudioVoiceId&) const = default;
};

struct MixerGroupId {
    uint32_t value = 0;  // 0: the master route (volume 1, no filter); every voice starts there
    explicit operator bool() const { return value != 0; }
    bool operator==(const MixerGroupId&) const = default;
};

inline constexpr float kMinPitch = 0.01f;        // pitch values are clamped to [kMinPitch, kMaxPitch]
inline constexpr float kMaxPitch = 4.0f;
inline constexpr float kLowPassOpen = 22000.0f;  // Hz: a group low-pass at or above this lets everything through

// How a voice plays: kept by the voice between plays and changeable while it plays.
struct VoiceParams {
    float volume = 1;   // 0..1, multiplied by the group's volume and the listener volume
    float pitch = 1;    // playback rate: 2 is an octave up and twice as fast; clamped as above
    bool loop = false;  // a looping voice plays until stopped
};

// Clamps used by every device, so that they all agree on what a value means. Non-finite values give the
// default (volume 0, pitch 1).
float ClampVolume(float volume);
float ClampPitch(float pitch);

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual std::string_view BackendName() const = 0;  // "openal", "null": for logs and tests

    // Buffers. A device uploads a clip the first time it plays and frees the upload once every copy of the
    // clip is gone and nothing plays it, so neither call is required.
    virtual bool CreateBuffer(const AudioClip& clip) = 0;   // uploads now (no hitch at the first play); false for an empty clip or a failed upload
    virtual void DestroyBuffer(const AudioClip& clip) = 0;  // frees the upload now; stops every play of the clip

    // Voices: one per audio source. A voice has one main play (Play) and any number of one-shots on top.
    virtual AudioVoiceId CreateVoice() = 0;
    virtual void DestroyVoice(AudioVoiceId voice) = 0;  // stops everything it plays
    // Sets params and plays clip from its start, replacing the voice's main play (its one-shots go on).
    // An empty clip only stops the main play.
    virtual void Play(AudioVoiceId voice, const AudioClip& clip, const VoiceParams& params) = 0;
    // Plays clip once from its start, overlapping whatever the voice plays, at the voice's volume times
    // volumeScale (0..1) and the voice's pitch; never loops.
    virtual void PlayOneShot(AudioVoiceId voice, const AudioClip& clip, float volumeScale = 1) = 0;
    virtual void Stop(AudioVoiceId voice) = 0;  // the main play and every one-shot
    virtual void SetVolume(AudioVoiceId voice, float volume) = 0;  // applies to what plays now, one-shots too
    virtual void SetPitch(AudioVoiceId voice, float pitch) = 0;    // applies to what plays now, one-shots too
    virtual void SetLoop(AudioVoiceId voice, bool loop) = 0;       // false while looping: ends at the clip's end
    virtual void SetGroup(AudioVoiceId voice, MixerGroupId group) = 0;  // an unknown group routes to master
    virtual VoiceParams Params(AudioVoiceId voice) const = 0;
    virtual bool IsPlaying(AudioVoiceId voice) const = 0;  // the main play or any one-shot; true while paused
    virtual float PlaybackTime(AudioVoiceId voice) const = 0;  // seconds into the main play's clip; 0 when it is not playing

    // The listener: the master volume of everything (the game's sound switch sets 0 or 1).
    virtual void SetListenerVolume(float volume) = 0;  // 0..1
    virtual float ListenerVolume() const = 0;

    // Mixer groups: a route with a volume and a low-pass filter, shared by the voices sent to it.
    virtual MixerGroupId CreateGroup() = 0;
    virtual void DestroyGroup(MixerGroupId group) = 0;  // its voices go back to the master route
    virtual void SetGroupVolume(MixerGroupId group, float volume) = 0;  // 0..1
    // Hz; kLowPassOpen (the default) or above lets everything through. Meant for switching a route (muffled
    // music behind a menu), not for sweeping every frame: each new cutoff costs a filtered copy of the clip.
    virtual void SetGroupLowPass(MixerGroupId group, float cutoffHz) = 0;
    virtual float GroupVolume(MixerGroupId group) const = 0;
    virtual float GroupLowPass(MixerGroupId group) const = 0;

    // Once per frame with the real (unscaled) time since the last call, in seconds: plays that reached
    // their end stop and give back what they held.
    virtual void Update(float deltaSeconds) = 0;
    // Holds every play where it is (the window lost focus); plays started while paused wait for Resume.
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPaused() const = 0;
    // Silences the output without touching the listener volume or any play.
    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() const = 0;
};

}  // namespace engine

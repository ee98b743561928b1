#pragma once
// Plays the game's sounds by name (the names of GameTags, or written at the call for the buttons' "button"
// and the payouts' "coin"). Designers fill the tables; a name is looked up in the table its operation
// reads, first entry first, exactly as written. It also carries the background music, the master sound
// switch (the listener volume), a sound-effects switch and the music's two mixer routes. It lives for the
// whole run of the app, so the music and the switches carry over from level to level.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

// A named sound with its own voice.
struct SoundClips {
    engine::AudioClip clip{};
    std::string clipName{};
    float Volume = 1;                                // the voice's volume, 0..1
    engine::Ref<engine::AudioSource> audioSource{};  // made by the manager in its awake step
};

// A named one-shot voice-over, played on the shared effects voice.
struct SingleClips {
    engine::AudioClip clip{};
    std::string clipName{};
};

// A named sound with variants, one picked at random at each play, on a voice of its own. At least one clip.
struct ClipsRandom {
    std::vector<engine::AudioClip> clips{};
    std::string clipName{};
    float Volume = 1;                                // the voice's volume, 0..1
    engine::Ref<engine::AudioSource> audioSource{};  // made by the manager in its awake step
};

class AudioManagerMain : public engine::Component {
public:
    static inline engine::Ref<AudioManagerMain> instance;

    bool musicMuted = false;                        // the music button's switch
    std::vector<SingleClips> singleClips;           // scene-set
    std::vector<SoundClips> soundClips;             // scene-set
    std::vector<ClipsRandom> clipsRandom;           // scene-set
    engine::Ref<engine::AudioSource> effectsSource; // scene-set: the shared voice of the voice-overs
    engine::Ref<engine::AudioSource> musicSource;   // scene-set: the background music, looping
    float lowPitchRange = 0.95f;                    // RandomizeSFX's pitch range
    float highPitchRange = 1.05f;
    engine::AudioMixerGroup normalMixer;            // scene-set: the music's usual route
    engine::AudioMixerGroup lowMixer;               // scene-set: the music held down (behind a screen)

    // Registers and survives scene loads (a later duplicate destroys its own scene object), then gives every
    // entry of soundClips and clipsRandom a voice of its own with the entry's volume.
    void Awake() override;

    // The soundClips entry from its start, looping or not; playing it again restarts it. Nothing while the
    // sound effects are off.
    void Play(const std::string& name, bool loop = false);
    // The singleClips entry on effectsSource at `volume` (cuts off the voice-over before it). Nothing while
    // the sound effects are off.
    void PlayVOSingle(const std::string& name, float volume = 1);
    // One of the clipsRandom entry's variants, uniformly chosen, on the entry's voice. Nothing while the
    // sound effects are off.
    void PlayRandomized(const std::string& name);
    void StopSound(const std::string& name);  // the soundClips entry's voice, also while the effects are off
    // `clip` once on effectsSource, over whatever plays there. Nothing while the sound effects are off.
    void PlaySingle(const engine::AudioClip& clip);
    // A random clip of `clips` on effectsSource at a random pitch in [lowPitchRange, highPitchRange]; the
    // pitch stays on the voice. It ignores the effects switch. An empty list plays nothing.
    void RandomizeSFX(const std::vector<engine::AudioClip>& clips);
    bool EffectSourceIsPlaying() const;
    // Something would be heard: the listener volume is above 0 and the sound effects are on.
    bool HasSound() const;

    void EnableAudioLisner();   // the master switch: listener volume 1
    void DisableAudioLisner();  // listener volume 0; every sound still runs, silently
    void EnableSFX() { sfxDisabled = false; }
    void DisableSFX() { sfxDisabled = true; }
    void PlayMainMusic();       // musicSource enabled (it plays as it switches on)
    void StopMainMusic();       // musicSource disabled
    void MusicButtonPressed();  // "button", then the music switched the other way
    void SetLowMixer();         // musicSource through lowMixer
    void SetnormalMixer();      // musicSource through normalMixer

private:
    // The first entry called `name`; none logs "Sound <name> not Found".
    template <typename Entry>
    static Entry* Find(std::vector<Entry>& table, const std::string& name);

    bool sfxDisabled = false;
};

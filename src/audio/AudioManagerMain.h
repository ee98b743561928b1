#pragma once
// Plays the game's sounds by name (the names of GameTags, or written at the call for the buttons' "button"
// and the payouts' "coin"). Designers fill the tables; a name is looked up in the table its operation
// reads, first entry first, exactly as written. It lives for the whole run of the app, so the sound
// switches carry over from level to level.
//
// So far the named sounds, the one-shot voice-overs and the switches that decide whether anything is heard;
// the sounds with variants, the music and its mixer routes come with the audio manager's own work.
#include <string>
#include <vector>

#include "platform/Engine.h"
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

class AudioManagerMain : public engine::Component {
public:
    static inline engine::Ref<AudioManagerMain> instance;

    std::vector<SingleClips> singleClips;           // scene-set
    std::vector<SoundClips> soundClips;             // scene-set
    engine::Ref<engine::AudioSource> effectsSource; // scene-set: the shared voice of the voice-overs

    // Registers and survives scene loads (a later duplicate destroys its own scene object), then gives every
    // entry of soundClips a voice of its own with the entry's clip and volume.
    void Awake() override;

    // The soundClips entry from its start, looping or not; playing it again restarts it. Nothing while the
    // sound effects are off.
    void Play(const std::string& name, bool loop = false);
    // The singleClips entry on effectsSource at `volume` (cuts off the voice-over before it). Nothing while
    // the sound effects are off.
    void PlayVOSingle(const std::string& name, float volume = 1);
    void StopSound(const std::string& name);  // the soundClips entry's voice, also while the effects are off
    // Something would be heard: the listener volume is above 0 and the sound effects are on.
    bool HasSound() const;

    void EnableAudioLisner();   // the master switch: listener volume 1
    void DisableAudioLisner();  // listener volume 0; every sound still runs, silently
    void EnableSFX() { sfxDisabled = false; }
    void DisableSFX() { sfxDisabled = true; }

private:
    // The first entry called `name`; none logs "Sound <name> not Found".
    template <typename Entry>
    static Entry* Find(std::vector<Entry>& table, const std::string& name);

    bool sfxDisabled = false;
};

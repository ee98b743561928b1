#pragma once
// The sound device the game plays through, the listener's master volume, and named mixer groups. The
// program installs a device (OpenAL on desktop and web); until then, and headless, the null device keeps a
// truthful playing state so that tests can ask what plays.
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace engine {

// A named route of the mixer (music at normal level, music muffled behind a menu...). A value: copies
// refer to the same group.
struct AudioMixerGroup {
    std::string name;
    MixerGroupId id;
    explicit operator bool() const { return bool(id); }
};

class Audio {
public:
    // Installs the device (nullptr: back to a fresh null device) and hooks its per-frame update into the
    // engine's frame. Voices made on an earlier device are lost: install before the scene loads. A program
    // whose output opens later (a web page, at the player's first gesture) installs a HandoverAudioDevice
    // and hands it the output then.
    static void Install(std::unique_ptr<AudioDevice> device);
    static AudioDevice& device();

    static AudioMixerGroup CreateGroup(std::string name, float volume = 1, float lowPassHz = kLowPassOpen);
};

// The global listener: the master volume of all sound (the settings' sound switch sets 0 or 1).
class AudioListener {
public:
    static float volume() { return Audio::device().ListenerVolume(); }
    static void SetVolume(float v) { Audio::device().SetListenerVolume(v); }
};

}  // namespace engine

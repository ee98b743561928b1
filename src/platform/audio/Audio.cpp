/*
 * Holds the sound device in one function-local static and creates it on demand: asking for it
 * before any install puts a NullAudioDevice there.
 */
#include "platform/audio/Audio.h"

#include "platform/Engine.h"
#include "platform/backend/null/NullAudioDevice.h"

namespace engine {
namespace {
std::unique_ptr<AudioDevice>& Device() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
}  // namespace

void Audio::Install(std::unique_ptr<AudioDevice> device) {
    Device() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    // Looks the device up on every call instead of capturing it, so a later Install leaves no
    // dangling pointer here.
    Engine::Get().SetAudioHook([](float dt) { Audio::device().Update(dt); });
}

AudioDevice& Audio::device() {
    if (!Device()) Install(nullptr);
    return *Device();
}

AudioMixerGroup Audio::CreateGroup(std::string name, float volume, float lowPassHz) {
    AudioDevice& d = device();
    MixerGroupId id = d.CreateGroup();
    d.SetGroupVolume(id, volume);
    d.SetGroupLowPass(id, lowPassHz);
    return {std::move(name), id};
}

}  // namespace engine

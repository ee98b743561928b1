/*
 * Forwards audio calls to an output device that can be swapped while voices and groups exist. The
 * ids callers hold are keys into two maps whose values carry the output's own ids, so calls that
 * take an id translate it first, and a swap only has to rewrite the map values. Volumes, pitch and
 * similar settings are not copied here: Handover reads them back from the old output. A voice's
 * group and its looping clip are the only playback details remembered on this side.
 */
#include "platform/audio/HandoverAudioDevice.h"

#include "platform/backend/null/NullAudioDevice.h"

namespace engine {

HandoverAudioDevice::HandoverAudioDevice() : HandoverAudioDevice(nullptr) {}

// A null first is replaced by a null device and Handover refuses a null next, so the other methods
// can use out_ unchecked.
HandoverAudioDevice::HandoverAudioDevice(std::unique_ptr<AudioDevice> first)
    : out_(first ? std::move(first) : std::make_unique<NullAudioDevice>()) {}

void HandoverAudioDevice::Handover(std::unique_ptr<AudioDevice> next) {
    if (!next) return;
    next->SetListenerVolume(out_->ListenerVolume());
    next->SetPaused(out_->IsPaused());
    next->SetMuted(out_->IsMuted());
    // Groups move before voices, because the voices below find their new group through the values
    // rewritten here. The old id is needed to read volume and filter, so it is overwritten last.
    for (auto& [ours, out] : groups_) {
        const MixerGroupId moved = next->CreateGroup();
        next->SetGroupVolume(moved, out_->GroupVolume(out));
        next->SetGroupLowPass(moved, out_->GroupLowPass(out));
        out = moved;
    }
    for (auto& [ours, v] : voices_) {
        const VoiceParams params = out_->Params(v.out);
        // A play starts again only if its clip was remembered, its loop flag is still set and the
        // old output still plays it. Other voices carry over just their settings.
        const bool looping = !v.loop.empty() && params.loop && out_->IsPlaying(v.out);
        const AudioVoiceId moved = next->CreateVoice();
        next->SetGroup(moved, Out(v.group));
        if (looping) {
            next->Play(moved, v.loop, params);
        } else {
            next->SetVolume(moved, params.volume);
            next->SetPitch(moved, params.pitch);
            next->SetLoop(moved, params.loop);
            // Nothing plays on this voice now, so a later handover must not bring the old clip
            // back.
            v.loop = AudioClip();
        }
        v.out = moved;
    }
    out_ = std::move(next);  // the old output goes with everything it played
}

const HandoverAudioDevice::Voice* HandoverAudioDevice::Find(AudioVoiceId voice) const {
    auto it = voices_.find(voice.value);
    return it == voices_.end() ? nullptr : &it->second;
}

HandoverAudioDevice::Voice* HandoverAudioDevice::Find(AudioVoiceId voice) {
    auto it = voices_.find(voice.value);
    return it == voices_.end() ? nullptr : &it->second;
}

MixerGroupId HandoverAudioDevice::Out(MixerGroupId group) const {
    auto it = groups_.find(group.value);
    return it == groups_.end() ? MixerGroupId{} : it->second;
}

// Loops of this clip are forgotten first; otherwise a later handover would play a clip whose
// buffer the caller has given up.
void HandoverAudioDevice::DestroyBuffer(const AudioClip& clip) {
    for (auto& [ours, v] : voices_)
        if (v.loop == clip) v.loop = AudioClip();
    out_->DestroyBuffer(clip);
}

AudioVoiceId HandoverAudioDevice::CreateVoice() {
    const AudioVoiceId ours{nextVoice_++};
    voices_[ours.value] = Voice{out_->CreateVoice(), {}, {}};
    return ours;
}

void HandoverAudioDevice::DestroyVoice(AudioVoiceId voice) {
    auto it = voices_.find(voice.value);
    if (it == voices_.end()) return;
    out_->DestroyVoice(it->second.out);
    voices_.erase(it);
}

void HandoverAudioDevice::Play(AudioVoiceId voice, const AudioClip& clip, const VoiceParams& params) {
    Voice* v = Find(voice);
    if (!v) return;
    // A play that does not loop clears the remembered clip too, so an earlier loop on this voice
    // cannot return at a handover.
    v->loop = params.loop ? clip : AudioClip();
    out_->Play(v->out, clip, params);
}

void HandoverAudioDevice::PlayOneShot(AudioVoiceId voice, const AudioClip& clip, float volumeScale) {
    if (Voice* v = Find(voice)) out_->PlayOneShot(v->out, clip, volumeScale);
}

void HandoverAudioDevice::Stop(AudioVoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->loop = AudioClip();
        out_->Stop(v->out);
    }
}

void HandoverAudioDevice::SetVolume(AudioVoiceId voice, float volume) {
    if (Voice* v = Find(voice)) out_->SetVolume(v->out, volume);
}

void HandoverAudioDevice::SetPitch(AudioVoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) out_->SetPitch(v->out, pitch);
}

void HandoverAudioDevice::SetLoop(AudioVoiceId voice, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    if (!loop) v->loop = AudioClip();  // the play now ends at its clip's end: nothing to start again
    out_->SetLoop(v->out, loop);
}

void HandoverAudioDevice::SetGroup(AudioVoiceId voice, MixerGroupId group) {
    Voice* v = Find(voice);
    if (!v) return;
    // An unknown group is stored as the default id, not as given, so the voice cannot end up in a
    // group created later under that number.
    v->group = groups_.count(group.value) ? group : MixerGroupId{};
    out_->SetGroup(v->out, Out(v->group));
}

VoiceParams HandoverAudioDevice::Params(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? out_->Params(v->out) : VoiceParams{};
}

bool HandoverAudioDevice::IsPlaying(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v && out_->IsPlaying(v->out);
}

float HandoverAudioDevice::PlaybackTime(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? out_->PlaybackTime(v->out) : 0;
}

MixerGroupId HandoverAudioDevice::CreateGroup() {
    const MixerGroupId ours{nextGroup_++};
    groups_[ours.value] = out_->CreateGroup();
    return ours;
}

void HandoverAudioDevice::DestroyGroup(MixerGroupId group) {
    auto it = groups_.find(group.value);
    if (it == groups_.end()) return;
    out_->DestroyGroup(it->second);
    groups_.erase(it);
    for (auto& [ours, v] : voices_)
        if (v.group == group) v.group = MixerGroupId{};
}

void HandoverAudioDevice::SetGroupVolume(MixerGroupId group, float volume) { out_->SetGroupVolume(Out(group), volume); }

void HandoverAudioDevice::SetGroupLowPass(MixerGroupId group, float cutoffHz) {
    out_->SetGroupLowPass(Out(group), cutoffHz);
}

float HandoverAudioDevice::GroupVolume(MixerGroupId group) const { return out_->GroupVolume(Out(group)); }

float HandoverAudioDevice::GroupLowPass(MixerGroupId group) const { return out_->GroupLowPass(Out(group)); }

}  // namespace engine

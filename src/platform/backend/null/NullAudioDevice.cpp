/*
 * Keeps the books of an audio device without producing sound. Voices and groups live in maps keyed
 * by id, and calls that name an unknown id change nothing or return neutral values. Play and
 * PlayOneShot put playbacks into a voice, and time moves only when Update is called, which
 * advances each playback and drops the finished ones. Uploads are just weak references to clips,
 * so a playback keeps its clip alive but an upload does not; Update therefore clears finished
 * plays first and expired uploads after them.
 */
#include "platform/backend/null/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Advances a play by `seconds` of clip time. Returns false once a non-looping play has reached the end of
// its clip. The last half sample counts as the end, so that frame times that add up to the clip's length
// with rounding below it still finish it.
bool Advance(double& position, double seconds, const AudioClip& clip, bool loop) {
    const double length = clip.length();
    position += seconds;
    if (loop) {
        // Keeps the overshoot so a loop does not drift: in a 2 s clip, 1.9 + 0.25 = 2.15 becomes
        // 0.15. A step longer than the clip wraps as often as needed. Play turns empty clips away
        // before they reach this division.
        position = std::fmod(position, length);
        return true;
    }
    // For a one-second clip at 44100 Hz the end is reached about 0.000011 s before the full
    // second.
    return position < length - 0.5 / clip.frequency();
}

}  // namespace

// Null for an id that was never made or is already destroyed; the callers turn that into a no-op
// or a default. The pointer stays good until that voice is erased.
NullAudioDevice::Voice* NullAudioDevice::Find(AudioVoiceId voice) {
    auto it = voices_.find(voice.value);
    return it == voices_.end() ? nullptr : &it->second;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(AudioVoiceId voice) const {
    auto it = voices_.find(voice.value);
    return it == voices_.end() ? nullptr : &it->second;
}

// Uploading the same clip again overwrites its entry, so a clip counts once however often it is
// played.
void NullAudioDevice::Upload(const AudioClip& clip) { buffers_[clip.id()] = clip.Lifetime(); }

bool NullAudioDevice::CreateBuffer(const AudioClip& clip) {
    if (clip.empty()) return false;
    Upload(clip);
    return true;
}

// Ends each play of the clip, main and one-shot, on every voice, as a device cannot play from a
// buffer that is gone.
void NullAudioDevice::DestroyBuffer(const AudioClip& clip) {
    if (clip.empty()) return;
    buffers_.erase(clip.id());
    for (auto& [id, v] : voices_) {
        if (v.main && v.main->clip == clip) v.main.reset();
        std::erase_if(v.oneShots, [&](const Playback& p) { return p.clip == clip; });
    }
}

AudioVoiceId NullAudioDevice::CreateVoice() {
    const uint32_t id = nextVoice_++;
    voices_[id] = Voice{};
    return {id};
}

void NullAudioDevice::DestroyVoice(AudioVoiceId voice) { voices_.erase(voice.value); }

// The parameters are stored even when the clip is empty; such a call only ends the main play.
// One-shots on the voice carry on in either case.
void NullAudioDevice::Play(AudioVoiceId voice, const AudioClip& clip, const VoiceParams& params) {
    Voice* v = Find(voice);
    if (!v) return;
    v->params = {ClampVolume(params.volume), ClampPitch(params.pitch), params.loop};
    v->main.reset();
    if (clip.empty()) return;
    Upload(clip);
    v->main = Playback{clip, 0, 1};
}

void NullAudioDevice::PlayOneShot(AudioVoiceId voice, const AudioClip& clip, float volumeScale) {
    Voice* v = Find(voice);
    if (!v || clip.empty()) return;
    Upload(clip);
    v->oneShots.push_back({clip, 0, ClampVolume(volumeScale)});
}

void NullAudioDevice::Stop(AudioVoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->main.reset();
        v->oneShots.clear();
    }
}

void NullAudioDevice::SetVolume(AudioVoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->params.volume = ClampVolume(volume);
}

void NullAudioDevice::SetPitch(AudioVoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->params.pitch = ClampPitch(pitch);
}

void NullAudioDevice::SetLoop(AudioVoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->params.loop = loop;
}

void NullAudioDevice::SetGroup(AudioVoiceId voice, MixerGroupId group) {
    // A group that does not exist puts the voice in no group rather than leaving it in the old
    // one.
    if (Voice* v = Find(voice)) v->group = groups_.count(group.value) ? group : MixerGroupId{};
}

VoiceParams NullAudioDevice::Params(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->params : VoiceParams{};
}

// Pausing does not count as stopping: a paused play still reports true.
bool NullAudioDevice::IsPlaying(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v && (v->main || !v->oneShots.empty());
}

float NullAudioDevice::PlaybackTime(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->main ? float(v->main->position) : 0.0f;
}

MixerGroupId NullAudioDevice::CreateGroup() {
    const uint32_t id = nextGroup_++;
    groups_[id] = GroupState{};
    return {id};
}

void NullAudioDevice::DestroyGroup(MixerGroupId group) {
    if (!groups_.erase(group.value)) return;
    // Voices must not keep the id of a group that is gone; without one they play at group volume
    // 1.
    for (auto& [id, v] : voices_)
        if (v.group == group) v.group = {};
}

void NullAudioDevice::SetGroupVolume(MixerGroupId group, float volume) {
    auto it = groups_.find(group.value);
    if (it != groups_.end()) it->second.volume = ClampVolume(volume);
}

void NullAudioDevice::SetGroupLowPass(MixerGroupId group, float cutoffHz) {
    auto it = groups_.find(group.value);
    // NaN is refused because std::clamp would pass it through: each of its comparisons is false.
    if (it != groups_.end() && !std::isnan(cutoffHz)) it->second.lowPass = std::clamp(cutoffHz, 10.0f, kLowPassOpen);
}

float NullAudioDevice::GroupVolume(MixerGroupId group) const {
    auto it = groups_.find(group.value);
    return it == groups_.end() ? 1.0f : it->second.volume;
}

float NullAudioDevice::GroupLowPass(MixerGroupId group) const {
    auto it = groups_.find(group.value);
    return it == groups_.end() ? kLowPassOpen : it->second.lowPass;
}

void NullAudioDevice::Update(float deltaSeconds) {
    // A bad frame time counts as zero instead of returning early, so expired uploads are still
    // dropped below.
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0) deltaSeconds = 0;
    if (!paused_) {
        for (auto& [id, v] : voices_) {
            // Clip time runs at the voice's pitch: 0.1 s at pitch 1.5 moves each play 0.15 s.
            const double step = double(deltaSeconds) * v.params.pitch;
            if (v.main && !Advance(v.main->position, step, v.main->clip, v.params.loop)) v.main.reset();
            // One-shots pass false for loop, so they end even on a looping voice.
            std::erase_if(v.oneShots, [&](Playback& p) { return !Advance(p.position, step, p.clip, false); });
        }
    }
    // Plays hold their clip, so a clip whose every copy is gone is no longer playing anywhere.
    std::erase_if(buffers_, [](const auto& entry) { return entry.second.expired(); });
}

AudioClip NullAudioDevice::MainClip(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->main ? v->main->clip : AudioClip{};
}

int NullAudioDevice::OneShotCount(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? int(v->oneShots.size()) : 0;
}

MixerGroupId NullAudioDevice::GroupOf(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->group : MixerGroupId{};
}

float NullAudioDevice::OutputGain(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || muted_) return 0;
    // GroupVolume gives 1 for a voice without a group, so the product needs no special case.
    return v->params.volume * GroupVolume(v->group) * listenerVolume_;
}

bool NullAudioDevice::HasBuffer(const AudioClip& clip) const { return !clip.empty() && buffers_.count(clip.id()); }

}  // namespace engine

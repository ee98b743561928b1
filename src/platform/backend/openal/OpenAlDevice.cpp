/*
 * Plays clips through OpenAL with a fixed pool of sources that voices borrow for as long as a play
 * lasts. A play picks a buffer key from the clip and its group's low-pass, fetches or makes the
 * matching upload, and starts it on a slot; Update later returns finished slots to the pool and
 * deletes uploads no longer needed. Group volume and low-pass are worked out on the CPU side and
 * pushed to the sources again whenever a voice, its group or its route changes. The factory at the
 * end opens the device and falls back to the silent one when any step fails.
 */
#include "platform/backend/openal/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/backend/null/NullAudioDevice.h"

namespace engine {
namespace {

// A broken driver can fail every call; the log gets the first few failures, not one per frame.
constexpr int kMaxErrorLines = 8;
// Group low-pass cutoffs are rounded to a sixth of an octave, so a route switch reuses its filtered copies.
constexpr float kCutoffBase = 10.0f;
constexpr float kStepsPerOctave = 6.0f;

// Which upload of a clip a play uses: the clip as it is, or low-passed at a cutoff step (looped or not,
// since a loop is filtered around its seam).
struct BufferKey {
    uint64_t clip = 0;
    int cutoffStep = -1;  // -1: unfiltered
    bool loop = false;
    bool operator==(const BufferKey&) const = default;
};

// The step is moved up by one so that unfiltered hashes as 0, and shifted left by one so that it
// does not share a bit with the loop flag.
struct BufferKeyHash {
    size_t operator()(const BufferKey& k) const {
        return std::hash<uint64_t>()(k.clip) ^ (size_t(k.cutoffStep + 1) << 1) ^ size_t(k.loop);
    }
};

// Owns the device, the context, the sources and the buffers it is built with or makes. The pool
// keeps its size after construction, so Slot pointers stay valid while a call works with them.
class OpenAlDevice final : public AudioDevice {
public:
    OpenAlDevice(ALCdevice* device, ALCcontext* context, const std::vector<ALuint>& sources);
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    std::string_view BackendName() const override { return "openal"; }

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

    void SetListenerVolume(float volume) override;
    float ListenerVolume() const override { return listenerVolume_; }

    MixerGroupId CreateGroup() override;
    void DestroyGroup(MixerGroupId group) override;
    void SetGroupVolume(MixerGroupId group, float volume) override;
    void SetGroupLowPass(MixerGroupId group, float cutoffHz) override;
    float GroupVolume(MixerGroupId group) const override;
    float GroupLowPass(MixerGroupId group) const override;

    void Update(float deltaSeconds) override;
    void SetPaused(bool paused) override;
    bool IsPaused() const override { return paused_; }
    void SetMuted(bool muted) override;
    bool IsMuted() const override { return muted_; }

private:
    // One pooled source and the play it serves.
    struct Slot {
        ALuint source = 0;
        uint32_t voice = 0;     // 0: free
        bool oneShot = false;
        bool held = false;      // started (or moved to another copy) while paused: waits for the resume
        float heldTime = 0;     // where a held play will start, seconds into its clip
        float volumeScale = 1;  // one-shots
        uint64_t order = 0;     // start order: the oldest one-shot gives its source up first
        AudioClip clip;         // keeps the clip alive while it plays
        BufferKey key;
    };
    // A buffer owned by this device, with a weak hold on the clip it came from: the upload notices
    // when the clip is gone but does not keep it alive.
    struct Upload {
        ALuint buffer = 0;
        std::weak_ptr<const void> lifetime;
    };
    // What a voice remembers between plays. Slots refer to it by id, so a voice can have no slot
    // at all, or one main play and several one-shots.
    struct Voice {
        VoiceParams params;
        MixerGroupId group;
    };
    struct Group {
        float volume = 1;
        float lowPass = kLowPassOpen;
    };

    bool Check(const char* what);
    Voice* FindVoice(AudioVoiceId voice);
    const Voice* FindVoice(AudioVoiceId voice) const;
    const Group* FindGroup(MixerGroupId group) const;
    ALint State(const Slot& slot) const;
    bool IsBusy(const Slot& slot) const;  // assigned and not yet at its end
    Slot* MainSlot(uint32_t voice);
    const Slot* MainSlot(uint32_t voice) const;
    Slot* Acquire();
    void Release(Slot& slot);
    BufferKey KeyFor(const AudioClip& clip, const Voice& voice, bool oneShot) const;
    ALuint BufferFor(const AudioClip& clip, const BufferKey& key);
    bool Start(Slot& slot, const AudioClip& clip, const BufferKey& key, const Voice& voice);
    float GainOf(const Slot& slot, const Voice& voice) const;
    void ApplyVoice(uint32_t voiceId);  // pushes gain and pitch to the voice's sources
    void RefilterVoice(uint32_t voiceId);  // moves the main play to the upload its route needs now
    void ApplyListener();
    void DropExpiredUploads();

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<Slot> slots_;
    // One buffer per key, shared by all the slots that play it; a buffer may only be deleted once
    // no source has it attached.
    std::unordered_map<BufferKey, Upload, BufferKeyHash> uploads_;
    std::unordered_map<uint32_t, Voice> voices_;
    std::unordered_map<uint32_t, Group> groups_;
    uint32_t nextVoice_ = 1;
    uint32_t nextGroup_ = 1;
    // Gives each start its place in line, so Acquire can tell which one-shot is the oldest.
    uint64_t nextOrder_ = 1;
    float listenerVolume_ = 1;
    bool paused_ = false;
    bool muted_ = false;
    // Counts lines from both Check and Acquire, so the two share one limit.
    int errorLines_ = 0;
};

// Takes over the device, the context and the sources. The context must already be current, because
// ApplyListener calls OpenAL.
OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context, const std::vector<ALuint>& sources)
    : device_(device), context_(context) {
    slots_.resize(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) slots_[i].source = sources[i];
    ApplyListener();
}

// The order matters: OpenAL refuses to delete a buffer that is attached to a source, so the
// sources go first. The context is made non-current before it is destroyed, and the device is
// closed last.
OpenAlDevice::~OpenAlDevice() {
    for (Slot& s : slots_) {
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        alDeleteSources(1, &s.source);
    }
    for (auto& [key, upload] : uploads_) alDeleteBuffers(1, &upload.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// alGetError returns the recorded error and clears it, so the failure may stem from any call since
// the last read, not just the latest one. The result is false even when the log limit has been
// reached.
bool OpenAlDevice::Check(const char* what) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    if (errorLines_ < kMaxErrorLines) {
        ++errorLines_;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", unsigned(error));
        Log::Warning(std::string("Audio: OpenAL error ") + code + " in " + what);
    }
    return false;
}

OpenAlDevice::Voice* OpenAlDevice::FindVoice(AudioVoiceId voice) {
    auto it = voices_.find(voice.value);
    return it == voices_.end() ? nullptr : &it->second;
}

const OpenAlDevice::Voice* OpenAlDevice::FindVoice(AudioVoiceId voice) const {
    auto it = voices_.find(voice.value);
    return it == voices_.end() ? nullptr : &it->second;
}

const OpenAlDevice::Group* OpenAlDevice::FindGroup(MixerGroupId group) const {
    auto it = groups_.find(group.value);
    return it == groups_.end() ? nullptr : &it->second;
}

ALint OpenAlDevice::State(const Slot& slot) const {
    // Starts as stopped, so a query that fails reads as a finished play and the slot can be
    // reclaimed.
    ALint state = AL_STOPPED;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    return state;
}

bool OpenAlDevice::IsBusy(const Slot& slot) const {
    if (slot.voice == 0) return false;
    // A held play has not been started yet, so its source would look finished and Update would
    // throw it away before the resume.
    if (slot.held) return true;
    const ALint state = State(slot);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Play reuses the slot found here, so a voice has at most one main play. Free slots carry voice 0
// and are not one-shots, so 0 would match one of them; callers must rule it out.
OpenAlDevice::Slot* OpenAlDevice::MainSlot(uint32_t voice) {
    for (Slot& s : slots_)
        if (s.voice == voice && !s.oneShot) return &s;
    return nullptr;
}

const OpenAlDevice::Slot* OpenAlDevice::MainSlot(uint32_t voice) const {
    for (const Slot& s : slots_)
        if (s.voice == voice && !s.oneShot) return &s;
    return nullptr;
}

// Detaching the buffer is what lets it be deleted afterwards, and clearing the clip drops the hold
// that kept it alive. Also used when Start fails part way, so it must cope with a source in any
// state.
void OpenAlDevice::Release(Slot& slot) {
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    alGetError();  // a failed stop of a lost source changes nothing for us
    slot.voice = 0;
    slot.oneShot = false;
    slot.held = false;
    slot.clip = {};
    slot.key = {};
}

// Looks for a slot in order of cost: a free one, then one whose play has ended since the last
// Update, then the oldest one-shot still sounding. Main plays are not cut off, so with music on
// every source the answer is null. The slot comes back unassigned; the caller fills in voice,
// oneShot and volumeScale before Start.
OpenAlDevice::Slot* OpenAlDevice::Acquire() {
    for (Slot& s : slots_)
        if (s.voice == 0) return &s;
    for (Slot& s : slots_) {
        if (!IsBusy(s)) {
            Release(s);
            return &s;
        }
    }
    Slot* oldest = nullptr;
    for (Slot& s : slots_)
        if (s.oneShot && (!oldest || s.order < oldest->order)) oldest = &s;
    if (oldest) {
        Release(*oldest);
        return oldest;
    }
    if (errorLines_ < kMaxErrorLines) {
        ++errorLines_;
        Log::Warning("Audio: all " + std::to_string(slots_.size()) + " voices are busy, a sound was dropped");
    }
    return nullptr;
}

// Returns the plain key when the voice has no group, the group's filter is open, or the cutoff
// lies too high to matter for this clip. Otherwise the key names the rounded cutoff step.
BufferKey OpenAlDevice::KeyFor(const AudioClip& clip, const Voice& voice, bool oneShot) const {
    BufferKey key{clip.id(), -1, false};
    const Group* group = FindGroup(voice.group);
    if (!group || group->lowPass >= kLowPassOpen) return key;
    // A cutoff of 1000 Hz is 6.64 octaves above 10 Hz, which makes 39.86 steps, rounded to 40;
    // step 40 stands for about 1016 Hz.
    const int step = int(std::lround(kStepsPerOctave * std::log2(group->lowPass / kCutoffBase)));
    const float cutoff = kCutoffBase * std::exp2(float(step) / kStepsPerOctave);
    // For a clip at 44100 Hz the limit is 19845 Hz, a little below the 22050 Hz that is the
    // highest frequency it can hold.
    if (cutoff >= 0.45f * float(clip.frequency())) return key;  // nothing to take away
    // Never below 0, since -1 is the mark for unfiltered.
    key.cutoffStep = std::max(step, 0);
    // Set only for filtered copies; plain keys leave it false, so looping and single plays share
    // one upload.
    key.loop = voice.params.loop && !oneShot;
    return key;
}

// Returns the cached buffer or makes one, filtering the samples first when the key asks for it.
// Failure gives 0 and stores nothing, so a later play tries again.
ALuint OpenAlDevice::BufferFor(const AudioClip& clip, const BufferKey& key) {
    if (auto it = uploads_.find(key); it != uploads_.end()) return it->second.buffer;

    const AudioClip source =
        key.cutoffStep < 0
            ? clip
            : clip.LowPassed(kCutoffBase * std::exp2(float(key.cutoffStep) / kStepsPerOctave), key.loop);
    const std::vector<int16_t> pcm = source.ToInt16();
    // The byte count passed to alBufferData is a 32-bit signed number and each sample takes two
    // bytes, so half of INT_MAX samples is the most that fits.
    if (pcm.size() > size_t(INT_MAX / 2)) {
        Log::Warning("Audio: clip " + clip.name() + " is too long to upload");
        return 0;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!Check("alGenBuffers")) return 0;
    const ALenum format = source.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)), ALsizei(source.frequency()));
    if (!Check("alBufferData")) {
        alDeleteBuffers(1, &buffer);
        alGetError();
        return 0;
    }
    // Tied to the clip passed in and not to the filtered source, which is local to this call.
    uploads_[key] = {buffer, clip.Lifetime()};
    return buffer;
}

// The listener's volume and muting are left out, as OpenAL applies the listener gain itself. A
// one-shot at scale 0.5 on a voice at 0.8 in a group at 0.5 gets 0.2.
float OpenAlDevice::GainOf(const Slot& slot, const Voice& voice) const {
    const Group* group = FindGroup(voice.group);
    // The OpenAL core has no submixes, so a group's volume is folded into each of its voices' gain.
    return voice.params.volume * (slot.oneShot ? slot.volumeScale : 1.0f) * (group ? group->volume : 1.0f);
}

// Expects voice, oneShot and volumeScale to be set already, since the gain and the looping flag
// depend on them. On false the slot may be half set up, and the caller must release it.
bool OpenAlDevice::Start(Slot& slot, const AudioClip& clip, const BufferKey& key, const Voice& voice) {
    const ALuint buffer = BufferFor(clip, key);
    if (buffer == 0) return false;
    const ALuint s = slot.source;
    // A playing or paused source refuses a new buffer, so a reused main slot has to be rewound
    // first.
    alSourceRewind(s);
    alSourcei(s, AL_BUFFER, ALint(buffer));
    alSourcei(s, AL_LOOPING, voice.params.loop && !slot.oneShot ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_PITCH, voice.params.pitch);
    alSourcef(s, AL_GAIN, GainOf(slot, voice));
    slot.clip = clip;
    slot.key = key;
    slot.order = nextOrder_++;
    // While the device is paused the play is only prepared; SetPaused starts it on resume.
    slot.held = paused_;
    slot.heldTime = 0;
    if (!paused_) alSourcePlay(s);
    return Check("starting a play");
}

bool OpenAlDevice::CreateBuffer(const AudioClip& clip) {
    if (clip.empty()) return false;
    // Only the plain copy is made ahead of time; filtered ones are made when a route first needs
    // them.
    return BufferFor(clip, {clip.id(), -1, false}) != 0;
}

void OpenAlDevice::DestroyBuffer(const AudioClip& clip) {
    if (clip.empty()) return;
    // Slots go first, because a buffer still attached to a source cannot be deleted. The slot
    // holds the original clip even when it plays a filtered copy, so those plays are found too.
    for (Slot& s : slots_)
        if (s.voice != 0 && s.clip == clip) Release(s);
    std::erase_if(uploads_, [&](auto& entry) {
        // Matches on the clip id alone, which takes the plain upload and each filtered copy
        // together.
        if (entry.first.clip != clip.id()) return false;
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
    Check("alDeleteBuffers");
}

AudioVoiceId OpenAlDevice::CreateVoice() {
    const uint32_t id = nextVoice_++;
    voices_[id] = Voice{};
    return {id};
}

void OpenAlDevice::DestroyVoice(AudioVoiceId voice) {
    if (!voices_.erase(voice.value)) return;
    for (Slot& s : slots_)
        if (s.voice == voice.value) Release(s);
}

// Replaces the voice's main play on the source it already has, or acquires one. The parameters are
// kept even if the clip is empty or no source is left, and an empty clip ends the main play
// without touching the one-shots.
void OpenAlDevice::Play(AudioVoiceId voice, const AudioClip& clip, const VoiceParams& params) {
    Voice* v = FindVoice(voice);
    if (!v) return;
    v->params = {ClampVolume(params.volume), ClampPitch(params.pitch), params.loop};
    Slot* slot = MainSlot(voice.value);
    if (clip.empty()) {
        if (slot) Release(*slot);
        return;
    }
    if (!slot) slot = Acquire();
    if (!slot) return;
    slot->voice = voice.value;
    slot->oneShot = false;
    slot->volumeScale = 1;
    if (!Start(*slot, clip, KeyFor(clip, *v, false), *v)) Release(*slot);
}

// Each call takes a slot of its own, so one-shots overlap each other and the main play. Pitch,
// volume and group come from the voice; only the scale is the shot's own.
void OpenAlDevice::PlayOneShot(AudioVoiceId voice, const AudioClip& clip, float volumeScale) {
    Voice* v = FindVoice(voice);
    if (!v || clip.empty()) return;
    Slot* slot = Acquire();
    if (!slot) return;
    slot->voice = voice.value;
    slot->oneShot = true;
    slot->volumeScale = ClampVolume(volumeScale);
    if (!Start(*slot, clip, KeyFor(clip, *v, true), *v)) Release(*slot);
}

void OpenAlDevice::Stop(AudioVoiceId voice) {
    // Free slots carry voice 0, so the id 0 is excluded to keep it from matching them.
    for (Slot& s : slots_)
        if (s.voice == voice.value && voice.value != 0) Release(s);
}

void OpenAlDevice::ApplyVoice(uint32_t voiceId) {
    auto it = voices_.find(voiceId);
    if (it == voices_.end()) return;
    for (Slot& s : slots_) {
        if (s.voice != voiceId) continue;
        alSourcef(s.source, AL_GAIN, GainOf(s, it->second));
        alSourcef(s.source, AL_PITCH, it->second.params.pitch);
        // One-shots were started without looping and must stay so, or they would not end.
        if (!s.oneShot) alSourcei(s.source, AL_LOOPING, it->second.params.loop ? AL_TRUE : AL_FALSE);
    }
    Check("changing a voice");
}

// Changes the buffer under a main play when its group or cutoff changes. One-shots are left on the
// copy they started with. Nothing happens when the key is the same, which is the usual case for a
// small change of cutoff.
void OpenAlDevice::RefilterVoice(uint32_t voiceId) {
    auto it = voices_.find(voiceId);
    Slot* slot = MainSlot(voiceId);
    // A main play that has ended must not be touched, as the play call below would start it again.
    if (it == voices_.end() || !slot || !IsBusy(*slot)) return;
    const BufferKey key = KeyFor(slot->clip, it->second, false);
    if (key == slot->key) return;
    const ALuint buffer = BufferFor(slot->clip, key);
    if (buffer == 0) return;  // keeps playing the copy it has
    // Same position in the other copy, so the route switch does not restart the music. Rewound rather
    // than stopped: playing a stopped source starts it from the top on some implementations, whatever
    // offset it was given.
    ALint offset = 0;
    // A held source has not started, so its place is in heldTime: 1.5 s at 44100 Hz is sample
    // 66150. Otherwise the source itself knows, and it must be asked before the rewind resets it.
    if (slot->held)
        offset = ALint(std::lround(slot->heldTime * float(slot->clip.frequency())));
    else
        alGetSourcei(slot->source, AL_SAMPLE_OFFSET, &offset);
    alSourceRewind(slot->source);
    alSourcei(slot->source, AL_BUFFER, ALint(buffer));
    alSourcei(slot->source, AL_SAMPLE_OFFSET, offset);
    slot->key = key;
    // The rewind took the source out of the paused state, so during a pause it has to be marked as
    // held or the resume would pass it by.
    slot->held = paused_;
    slot->heldTime = float(offset) / float(slot->clip.frequency());
    if (!paused_) alSourcePlay(slot->source);
    if (!Check("switching a route")) Release(*slot);
}

void OpenAlDevice::SetVolume(AudioVoiceId voice, float volume) {
    if (Voice* v = FindVoice(voice)) {
        v->params.volume = ClampVolume(volume);
        ApplyVoice(voice.value);
    }
}

void OpenAlDevice::SetPitch(AudioVoiceId voice, float pitch) {
    if (Voice* v = FindVoice(voice)) {
        v->params.pitch = ClampPitch(pitch);
        ApplyVoice(voice.value);
    }
}

void OpenAlDevice::SetLoop(AudioVoiceId voice, bool loop) {
    if (Voice* v = FindVoice(voice)) {
        v->params.loop = loop;
        ApplyVoice(voice.value);
    }
}

void OpenAlDevice::SetGroup(AudioVoiceId voice, MixerGroupId group) {
    Voice* v = FindVoice(voice);
    if (!v) return;
    // An unknown group puts the voice in none. The group is stored before the two calls below,
    // which read gain and cutoff from it.
    v->group = FindGroup(group) ? group : MixerGroupId{};
    ApplyVoice(voice.value);
    RefilterVoice(voice.value);
}

VoiceParams OpenAlDevice::Params(AudioVoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v ? v->params : VoiceParams{};
}

// True while paused as well, since IsBusy counts paused and held slots.
bool OpenAlDevice::IsPlaying(AudioVoiceId voice) const {
    if (voice.value == 0) return false;
    for (const Slot& s : slots_)
        if (s.voice == voice.value && IsBusy(s)) return true;
    return false;
}

float OpenAlDevice::PlaybackTime(AudioVoiceId voice) const {
    const Slot* slot = MainSlot(voice.value);
    if (voice.value == 0 || !slot || !IsBusy(*slot)) return 0;
    // The source of a held play is not running, so the stored start position is reported instead.
    if (slot->held) return slot->heldTime;
    ALfloat seconds = 0;
    alGetSourcef(slot->source, AL_SEC_OFFSET, &seconds);
    return std::isfinite(seconds) ? seconds : 0.0f;
}

void OpenAlDevice::ApplyListener() {
    // Muting goes through the listener gain and leaves listenerVolume_ alone, so unmuting brings
    // the earlier volume back, including one set while muted.
    alListenerf(AL_GAIN, muted_ ? 0.0f : listenerVolume_);
    Check("alListenerf");
}

void OpenAlDevice::SetListenerVolume(float volume) {
    listenerVolume_ = ClampVolume(volume);
    ApplyListener();
}

void OpenAlDevice::SetMuted(bool muted) {
    muted_ = muted;
    ApplyListener();
}

MixerGroupId OpenAlDevice::CreateGroup() {
    const uint32_t id = nextGroup_++;
    groups_[id] = Group{};
    return {id};
}

void OpenAlDevice::DestroyGroup(MixerGroupId group) {
    // The group is removed first; its voices are then detached and brought back to group volume 1
    // and unfiltered sound, while their main plays keep their position.
    if (!groups_.erase(group.value)) return;
    for (auto& [id, v] : voices_) {
        if (v.group != group) continue;
        v.group = {};
        ApplyVoice(id);
        RefilterVoice(id);
    }
}

void OpenAlDevice::SetGroupVolume(MixerGroupId group, float volume) {
    auto it = groups_.find(group.value);
    if (it == groups_.end()) return;
    it->second.volume = ClampVolume(volume);
    // The volume is part of each source's gain, so a change must be pushed to every voice in the
    // group.
    for (auto& [id, v] : voices_)
        if (v.group == group) ApplyVoice(id);
}

void OpenAlDevice::SetGroupLowPass(MixerGroupId group, float cutoffHz) {
    auto it = groups_.find(group.value);
    if (it == groups_.end() || std::isnan(cutoffHz)) return;
    // The lower bound is the base of the cutoff steps, which keeps the logarithm in KeyFor at 0 or
    // above. Moving from 1000 to 1020 Hz stays in step 40, so the music is not switched to another
    // copy.
    it->second.lowPass = std::clamp(cutoffHz, kCutoffBase, kLowPassOpen);
    for (auto& [id, v] : voices_)
        if (v.group == group) RefilterVoice(id);
}

float OpenAlDevice::GroupVolume(MixerGroupId group) const {
    const Group* g = FindGroup(group);
    return g ? g->volume : 1.0f;
}

float OpenAlDevice::GroupLowPass(MixerGroupId group) const {
    const Group* g = FindGroup(group);
    return g ? g->lowPass : kLowPassOpen;
}

void OpenAlDevice::DropExpiredUploads() {
    std::erase_if(uploads_, [&](auto& entry) {
        // A filtered copy is only kept while it plays, so a route that changes its cutoff now and then
        // never piles copies up; a plain upload lives as long as its clip.
        const bool filtered = entry.first.cutoffStep >= 0;
        if (!entry.second.lifetime.expired() && !filtered) return false;
        if (filtered && !entry.second.lifetime.expired())
            for (const Slot& s : slots_)
                if (s.voice != 0 && s.key == entry.first) return false;
        // No source still has this buffer attached: a slot holds its clip, so an expired clip has
        // no slot, and filtered copies in use were kept above.
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
    alGetError();
}

void OpenAlDevice::Update(float /*deltaSeconds: the hardware keeps its own time*/) {
    // Finished slots are kept until this call, or until Acquire needs one sooner.
    for (Slot& s : slots_)
        if (s.voice != 0 && !IsBusy(s)) Release(s);
    // Released slots let go of their clips, so a clip nobody holds any more has no play left.
    DropExpiredUploads();
}

// Pauses the sources that are playing, and on resume starts both those and the plays prepared in
// the meantime. Sources that have already ended are left alone, because playing them would start
// them over.
void OpenAlDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (Slot& s : slots_) {
        if (s.voice == 0) continue;
        const ALint state = State(s);
        if (paused && state == AL_PLAYING) {
            alSourcePause(s.source);
        } else if (!paused && (s.held || state == AL_PAUSED)) {
            s.held = false;
            alSourcePlay(s.source);
        }
    }
    Check(paused ? "pausing" : "resuming");
}

}  // namespace

// Never returns null: each failure undoes what was opened so far, in reverse order, logs one
// warning and hands back the silent device, so the caller needs no branch of its own.
std::unique_ptr<AudioDevice> CreateOpenAlDevice(const OpenAlOptions& options) {
    const auto silent = [](const std::string& why) -> std::unique_ptr<AudioDevice> {
        Log::Warning("Audio: " + why + ", playing silently");
        return std::make_unique<NullAudioDevice>();
    };

    // A null name asks OpenAL for the default device.
    ALCdevice* device = alcOpenDevice(options.deviceName.empty() ? nullptr : options.deviceName.c_str());
    if (!device) return silent("no sound device opened");
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return silent("no sound context opened");
    }

    // Clears what may be left over, so the check in the loop below sees only errors of
    // alGenSources.
    alGetError();
    // Every voice plays flat at the listener: the game's sounds are not placed in the world.
    alDistanceModel(AL_NONE);
    std::vector<ALuint> sources;
    // A request of 0 or less still tries for one source, and more than 256 is cut to 256.
    const int wanted = std::clamp(options.maxSources, 1, 256);
    for (int i = 0; i < wanted; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;  // the driver's limit
        // With a position relative to the listener, (0, 0, 0) is the listener's own place wherever
        // it is.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        sources.push_back(source);
    }
    // Running into the driver's limit is expected; its error is cleared here so the constructor's
    // first Check does not report it.
    alGetError();
    if (sources.empty()) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        return silent("no sound voice could be made");
    }

    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Info("Audio: " + std::string(name ? name : "sound device") + ", " + std::to_string(sources.size()) +
              " voices");
    // From here the device object owns all three and releases them in its destructor.
    return std::make_unique<OpenAlDevice>(device, context, sources);
}

}  // namespace engine

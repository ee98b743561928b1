/*
 * Builds immutable PCM clips and derives others from them. Both factories check the shape, fill a
 * Data and pass it to Make, which stamps a new id and freezes it behind a shared_ptr, so copies
 * can share samples without locking or copying. The queries test that pointer first, because a
 * default or rejected clip has none.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/Log.h"
#include "platform/audio/Biquad.h"

namespace engine {
namespace {

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

uint64_t NextClipId() {
    // Starts at 1, since id() returns 0 for a clip without data.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

bool CheckShape(const std::string& name, size_t count, int channels, int sampleRate) {
    if (channels != 1 && channels != 2) {
        Log::Warning("Audio clip " + name + ": " + std::to_string(channels) + " channels (only 1 or 2)");
        return false;
    }
    if (sampleRate < kMinRate || sampleRate > kMaxRate) {
        Log::Warning("Audio clip " + name + ": sample rate " + std::to_string(sampleRate) + " Hz is out of range");
        return false;
    }
    // Five samples in stereo would leave half a frame, which the frame count below would silently
    // drop.
    if (count % size_t(channels) != 0) {
        Log::Warning("Audio clip " + name + ": " + std::to_string(count) + " samples do not fill " +
                     std::to_string(channels) + " channels");
        return false;
    }
    return true;
}

int16_t ToPcm16(float v) {
    // NaN is the one value unequal to itself; clamp would let it through, and lround has no
    // defined result for it.
    if (!(v == v)) return 0;  // NaN
    v = std::clamp(v, -1.0f, 1.0f);
    // The factor is 32767, not 32768, so that 1.0 still fits in an int16_t; -1.0 becomes -32767.
    return int16_t(std::lround(v * 32767.0f));
}

}  // namespace

AudioClip AudioClip::Make(Data data) {
    data.id = NextClipId();
    AudioClip clip;
    clip.data_ = std::make_shared<const Data>(std::move(data));
    return clip;
}

AudioClip AudioClip::FromFloat(std::string name, std::vector<float> samples, int channels, int sampleRate) {
    if (!CheckShape(name, samples.size(), channels, sampleRate)) return {};
    Data d;
    d.name = std::move(name);
    d.channels = channels;
    d.sampleRate = sampleRate;
    // Counts frames, not values: 88200 stereo samples give 44100 frames, one second at 44100 Hz.
    d.frames = samples.size() / size_t(channels);
    d.format = SampleFormat::Float32;
    d.floats = std::move(samples);
    return Make(std::move(d));
}

AudioClip AudioClip::FromInt16(std::string name, std::vector<int16_t> samples, int channels, int sampleRate) {
    if (!CheckShape(name, samples.size(), channels, sampleRate)) return {};
    Data d;
    d.name = std::move(name);
    d.channels = channels;
    d.sampleRate = sampleRate;
    d.frames = samples.size() / size_t(channels);
    d.format = SampleFormat::Int16;
    d.ints = std::move(samples);
    return Make(std::move(d));
}

const std::string& AudioClip::name() const {
    static const std::string kNone;
    return data_ ? data_->name : kNone;
}

float AudioClip::length() const { return data_ ? float(double(data_->frames) / data_->sampleRate) : 0.0f; }

std::span<const float> AudioClip::FloatData() const {
    return data_ ? std::span<const float>(data_->floats) : std::span<const float>();
}

std::span<const int16_t> AudioClip::Int16Data() const {
    return data_ ? std::span<const int16_t>(data_->ints) : std::span<const int16_t>();
}

float AudioClip::Sample(size_t frame, int channel) const {
    if (!data_ || frame >= data_->frames || channel < 0 || channel >= data_->channels) return 0;
    // Interleaved position: frame 3 of channel 1 in stereo is 3 * 2 + 1 = 7.
    const size_t i = frame * size_t(data_->channels) + size_t(channel);
    // Dividing by 32768 maps the lowest value, -32768, to exactly -1.
    return data_->format == SampleFormat::Float32 ? data_->floats[i] : float(data_->ints[i]) / 32768.0f;
}

std::vector<int16_t> AudioClip::ToInt16() const {
    if (!data_) return {};
    if (data_->format == SampleFormat::Int16) return data_->ints;
    std::vector<int16_t> out(data_->floats.size());
    std::transform(data_->floats.begin(), data_->floats.end(), out.begin(), ToPcm16);
    return out;
}

AudioClip AudioClip::LowPassed(float cutoffHz, bool seamlessLoop) const {
    // The negated comparison also catches a NaN cutoff and returns the clip as it is. At 44100 Hz
    // the limit is 19845 Hz.
    if (empty() || !(cutoffHz < 0.45f * float(data_->sampleRate))) return *this;
    std::vector<float> pcm(data_->frames * size_t(data_->channels));
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = data_->format == SampleFormat::Float32 ? data_->floats[i] : float(data_->ints[i]) / 32768.0f;
    for (int c = 0; c < data_->channels; ++c) {
        // Each channel gets its own filter, because a filter carries state from sample to sample
        // and would mix left into right.
        Biquad filter = Biquad::LowPass(cutoffHz, 0.707f, data_->sampleRate);
        // Starts at the channel's first sample and is then stepped by the channel count: for c = 1
        // in stereo it visits pcm[1], pcm[3], pcm[5].
        std::span<float> channel(pcm.data() + c, pcm.size() - size_t(c));
        if (seamlessLoop)
            filter.RunLooped(channel, size_t(data_->channels));
        else
            filter.Run(channel, size_t(data_->channels));
    }
    // The result is a separate Float32 clip with its own id, even when the source was Int16.
    return FromFloat(data_->name, std::move(pcm), data_->channels, data_->sampleRate);
}

}  // namespace engine

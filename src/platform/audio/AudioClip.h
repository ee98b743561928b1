#pragma once
// A sound as PCM samples. A clip is a value: copies are cheap and share the same immutable samples, so the
// sound design can hand one clip to many audio sources. Devices keep their uploaded copy for as long as
// any copy of the clip is alive.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class SampleFormat { Int16, Float32 };

class AudioClip {
public:
    AudioClip() = default;  // no sound: empty() is true, every query returns 0

    // Interleaved samples (left, right, left, ... for stereo). channels is 1 or 2, sampleRate in Hz
    // (8000 to 192000), samples.size() a multiple of channels. Bad arguments log one line and give an
    // empty clip. Float samples are nominally in [-1, 1]; devices clip what lies outside.
    static AudioClip FromFloat(std::string name, std::vector<float> samples, int channels, int sampleRate);
    static AudioClip FromInt16(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);

    bool empty() const { return !data_ || data_->frames == 0; }
    const std::string& name() const;
    int channels() const { return data_ ? data_->channels : 0; }
    int frequency() const { return data_ ? data_->sampleRate : 0; }  // sample rate in Hz
    size_t samples() const { return data_ ? data_->frames : 0; }     // per channel (sample frames)
    float length() const;                                              // seconds at pitch 1
    SampleFormat format() const { return data_ ? data_->format : SampleFormat::Float32; }

    std::span<const float> FloatData() const;    // interleaved; empty unless format() is Float32
    std::span<const int16_t> Int16Data() const;  // interleaved; empty unless format() is Int16
    float Sample(size_t frame, int channel) const;  // in [-1, 1] for int16; 0 outside the clip
    std::vector<int16_t> ToInt16() const;  // interleaved 16-bit PCM, floats clipped to [-1, 1], NaN as 0

    // Identifies the samples: equal for copies of one clip, different for separately made clips, 0 when
    // empty. Devices key their uploaded buffers on it.
    uint64_t id() const { return data_ ? data_->id : 0; }
    // Expires when the last copy of this clip is gone; lets a device drop its upload then.
    std::weak_ptr<const void> Lifetime() const { return data_; }
    bool operator==(const AudioClip& other) const { return id() == other.id(); }

    // A copy run through a 12 dB/octave low-pass at cutoffHz. A cutoff at or above 0.45 × the sample
    // rate returns this clip unchanged. With seamlessLoop the filter wraps around the end, so that a looping
    // clip still joins its start without a click.
    AudioClip LowPassed(float cutoffHz, bool seamlessLoop) const;

private:
    struct Data {
        uint64_t id = 0;
        std::string name;
        int channels = 1;
        int sampleRate = 44100;
        size_t frames = 0;
        SampleFormat format = SampleFormat::Float32;
        std::vector<float> floats;
        std::vector<int16_t> ints;
    };
    static AudioClip Make(Data data);
    std::shared_ptr<const Data> data_;
};

}  // namespace engine

#pragma once
// A second-order (12 dB/octave) low-pass or high-pass filter section, the standard audio cookbook design,
// run sample by sample. The synthesiser shapes its sounds with it and devices use it to muffle a mixer group.
#include <cstddef>
#include <span>

namespace engine {

class Biquad {
public:
    Biquad() = default;  // passes the signal through unchanged

    // cutoffHz is clamped to [10 Hz, 0.49 × sampleRate]; q 0.707 is flat (no resonant bump), higher values
    // ring at the cutoff. q is clamped to [0.1, 20].
    static Biquad LowPass(float cutoffHz, float q, int sampleRate);
    static Biquad HighPass(float cutoffHz, float q, int sampleRate);

    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }
    void Reset() { z1_ = z2_ = 0; }
    // Takes other's response and keeps this filter's state, so a cutoff can move while a sound plays.
    void Retune(const Biquad& other);

    // Filters every stride-th sample of data starting at data[0] (one channel of interleaved samples).
    void Run(std::span<float> data, size_t stride = 1);
    // As Run, but treats data as a loop: the filter is first warmed up on the data itself, so its output at
    // the end flows into its output at the start and the loop point does not click.
    void RunLooped(std::span<float> data, size_t stride = 1);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

}  // namespace engine

#include "platform/audio/Biquad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPiF = 3.14159265358979f;
// Enough warm-up for the slowest filter we build (10 Hz) to forget its zero start.
constexpr size_t kLoopWarmUpSamples = 16384;

struct Shape {
    float cosW, alpha;
};

Shape ShapeFor(float cutoffHz, float q, int sampleRate) {
    const float rate = float(std::max(sampleRate, 1));
    float cutoff = std::isfinite(cutoffHz) ? cutoffHz : rate;
    cutoff = std::clamp(cutoff, 10.0f, 0.49f * rate);
    const float qq = std::isfinite(q) ? std::clamp(q, 0.1f, 20.0f) : 0.707f;
    const float w = 2 * kPiF * cutoff / rate;
    return {std::cos(w), std::sin(w) / (2 * qq)};
}

}  // namespace

Biquad Biquad::LowPass(float cutoffHz, float q, int sampleRate) {
    const Shape s = ShapeFor(cutoffHz, q, sampleRate);
    const float a0 = 1 + s.alpha;
    Biquad f;
    f.b0_ = (1 - s.cosW) / 2 / a0;
    f.b1_ = (1 - s.cosW) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * s.cosW / a0;
    f.a2_ = (1 - s.alpha) / a0;
    return f;
}

Biquad Biquad::HighPass(float cutoffHz, float q, int sampleRate) {
    const Shape s = ShapeFor(cutoffHz, q, sampleRate);
    const float a0 = 1 + s.alpha;
    Biquad f;
    f.b0_ = (1 + s.cosW) / 2 / a0;
    f.b1_ = -(1 + s.cosW) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * s.cosW / a0;
    f.a2_ = (1 - s.alpha) / a0;
    return f;
}

void Biquad::Retune(const Biquad& other) {
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    a1_ = other.a1_;
    a2_ = other.a2_;
}

void Biquad::Run(std::span<float> data, size_t stride) {
    if (stride == 0) return;
    for (size_t i = 0; i < data.size(); i += stride) data[i] = Process(data[i]);
}

void Biquad::RunLooped(std::span<float> data, size_t stride) {
    if (stride == 0 || data.empty()) return;
    const size_t frames = (data.size() + stride - 1) / stride;
    // Run over the end of the loop (the whole loop, several times, for short ones) without writing, so the
    // state at the start of the real pass is the state the end of the loop leaves behind.
    if (frames > kLoopWarmUpSamples) {
        for (size_t i = (frames - kLoopWarmUpSamples) * stride; i < data.size(); i += stride) Process(data[i]);
    } else {
        for (size_t warmed = 0; warmed < kLoopWarmUpSamples; warmed += frames)
            for (size_t i = 0; i < data.size(); i += stride) Process(data[i]);
    }
    Run(data, stride);
}

}  // namespace engine

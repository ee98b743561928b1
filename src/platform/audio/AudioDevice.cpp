/*
 * Clamps volume and pitch, testing for finite values first because std::clamp would pass NaN
 * through.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ClampVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

float ClampPitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f; }

}  // namespace engine

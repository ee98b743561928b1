#pragma once
// The device's vibrator. Reached through Services::Vibrator(); the game's own on/off switch sits above
// it (a switched-off game never calls it).
#include <cstdint>

namespace engine {

class IVibrator {
public:
    virtual ~IVibrator() = default;
    virtual void Vibrate(int64_t milliseconds) = 0;  // one buzz; 0 or less does nothing
};

}  // namespace engine

#pragma once
// The game's haptic feedback: every buzz of the game goes through Vibrate, which asks the device's vibrator
// (the engine's vibrator service) unless the player switched vibration off in the settings. The switch is
// process-wide: it outlives scene reloads, and the settings window applies the stored choice at each scene
// start.
#include <cstdint>

class Vibration {
public:
    static inline bool canVibrate = true;  // false: every Vibrate does nothing

    static void Vibrate(int64_t milliseconds);  // one buzz of that length, when vibration is on
    static void EnableVibrate();                // switches on, then buzzes 20 ms as a confirmation
    static void DisableVibrate();               // switches off; no buzz
};

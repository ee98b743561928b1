#pragma once
// A gate's number. The gate's tag says what it means and the gang applies it when its leader rides
// through: on a "GangGate" a positive value adds bikes (rounded up, at least one) and zero or less takes
// bikes (truncated); on a "multiplier" gate the value, truncated, is added to the level's cash (negative
// takes cash away).
#include <string>

#include "platform/Component.h"

class Gate : public engine::Component {
public:
    float value = 2;  // scene-set

    // Bikes a "GangGate" of this value gives (> 0) or takes (< 0 or 0).
    static int BikesChange(float value);
    // Cash a "multiplier" gate of this value adds (> 0) or takes (< 0 or 0).
    static int CashChange(float value);
    // What the gate shows the player: the signed change it makes, "+3", "-2", "0".
    static std::string ShownText(int change);
};

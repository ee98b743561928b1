/*
 * Turns a gate's raw value into whole bikes or cash, and into the text shown for it.
 */
#include "hazards/Gate.h"

#include <cmath>

int Gate::BikesChange(float value) {
    if (value > 0) return int(std::ceil(value));  // 0.5 gives one bike, 2.5 three
    return int(value);  // towards zero: -2.5 takes 2
}

// 2.9 adds 2, -2.9 takes 2, 0.5 changes nothing.
int Gate::CashChange(float value) { return int(value); }

std::string Gate::ShownText(int change) {
    if (change > 0) return "+" + std::to_string(change);
    return std::to_string(change);
}

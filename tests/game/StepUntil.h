#pragma once
// Waiting for a state instead of a number of frames: steps the world frame by frame until `done` holds,
// for at most `seconds` of game time; false when it never did.
#include <functional>

#include "platform/Harness.h"

namespace level_testing {

inline bool StepUntil(testing_support::TestWorld& world, const std::function<bool()>& done, float seconds = 10) {
    for (float waited = 0; waited <= seconds; waited += world.kFrame) {
        if (done()) return true;
        world.Step();
    }
    return done();
}

}  // namespace level_testing

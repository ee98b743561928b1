#pragma once
// The vibrator for tests. Recorded line: "Vibrate(30)", every call including 0 and negative ones.
#include <string>

#include "platform/services/IVibrator.h"
#include "support/services/RecordingFake.h"

namespace engine {

class FakeVibrator final : public IVibrator, public RecordingFake {
public:
    void Vibrate(int64_t milliseconds) override { Record("Vibrate(" + std::to_string(milliseconds) + ")"); }
};

}  // namespace engine

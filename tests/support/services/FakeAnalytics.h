#pragma once
// Analytics for tests. Recorded lines: "Initialize()", "SendProgression(Start, Game Launched)".
#include "platform/services/IAnalytics.h"
#include "support/services/RecordingFake.h"

namespace engine {

class FakeAnalytics final : public IAnalytics, public RecordingFake {
public:
    void Initialize() override { Record("Initialize()"); }
    void SendProgression(ProgressionStatus status, std::string_view name) override {
        Record(std::string("SendProgression(") + ProgressionStatusName(status) + ", " + std::string(name) + ")");
    }
};

}  // namespace engine

#pragma once
// Analytics kept on the player's own machine: every call becomes one JSON line in analytics.log in the
// data directory, e.g. {"time":"2025-01-02T10:00:00.000Z","event":"progression","status":"Start",
// "name":"Game Launched"}. Nothing leaves the machine.
#include <filesystem>

#include "platform/services/IAnalytics.h"
#include "platform/services/JsonLineLog.h"

namespace engine {

class LocalAnalytics final : public IAnalytics {
public:
    // An empty `file` means DataDirectory()/analytics.log.
    explicit LocalAnalytics(std::filesystem::path file = {});

    void Initialize() override;  // writes {"event":"initialize"}
    void SendProgression(ProgressionStatus status, std::string_view name) override;

    const std::filesystem::path& File() const { return log_.File(); }

private:
    JsonLineLog log_;
};

}  // namespace engine

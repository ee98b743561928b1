#pragma once
// Publisher reports kept on the player's own machine: one JSON line per report in publisher.log in the
// data directory: {"time":...,"event":"gameStarted","level":3} or
// {"time":...,"event":"gameFinished","levelComplete":true,"score":0.0}.
#include <filesystem>

#include "platform/services/IPublisherKit.h"
#include "platform/services/JsonLineLog.h"

namespace engine {

class LocalPublisherKit final : public IPublisherKit {
public:
    // An empty `file` means DataDirectory()/publisher.log.
    explicit LocalPublisherKit(std::filesystem::path file = {});

    void GameStarted(int level) override;
    void GameFinished(bool levelComplete, float score) override;  // a score that is not finite is written as null

    const std::filesystem::path& File() const { return log_.File(); }

private:
    JsonLineLog log_;
};

}  // namespace engine

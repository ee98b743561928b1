#pragma once
// The publisher kit for tests. Recorded lines: "GameStarted(3)", "GameFinished(true, 0)" (the score as
// the shortest decimal, %g).
#include <cstdio>

#include "platform/services/IPublisherKit.h"
#include "support/services/RecordingFake.h"

namespace engine {

class FakePublisherKit final : public IPublisherKit, public RecordingFake {
public:
    void GameStarted(int level) override { Record("GameStarted(" + std::to_string(level) + ")"); }
    void GameFinished(bool levelComplete, float score) override {
        char text[64];
        std::snprintf(text, sizeof text, "GameFinished(%s, %g)", levelComplete ? "true" : "false", double(score));
        Record(text);
    }
};

}  // namespace engine

/*
 * Turns level starts and finishes into log entries, one per call, in the file ServiceFile settles
 * on at construction.
 */
#include "platform/services/LocalPublisherKit.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/services/ServiceFile.h"

namespace engine {

LocalPublisherKit::LocalPublisherKit(std::filesystem::path file)
    : log_("publisher kit", ServiceFile(std::move(file), "publisher.log")) {}

void LocalPublisherKit::GameStarted(int level) { log_.Append({{"event", "gameStarted"}, {"level", level}}); }

void LocalPublisherKit::GameFinished(bool levelComplete, float score) {
    JsonFields fields{{"event", "gameFinished"}, {"levelComplete", levelComplete}};
    // JSON has no NaN or infinity, so the field stays present with null.
    if (std::isfinite(score))
        fields.emplace_back("score", score);
    else
        fields.emplace_back("score", nullptr);
    log_.Append(fields);
}

}  // namespace engine

#include "platform/services/LocalPublisherKit.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/services/ServiceFile.h"

namespace engine {

LocalPublisherKit::LocalPublisherKit(std::filesystem::path file)
    : log_("publisher kit", ServiceFile(std::move(file), "publisher.log")) {}

void LocalPublisherKit::GameStarted(int level) { log_.Append({{"event", "gameStarted"}, {"level", level}}); }

void LocalPublisherKit::GameFinished(bool levelComplete, float score) {
    nlohmann::ordered_json fields{{"event", "gameFinished"}, {"levelComplete", levelComplete}};
    if (std::isfinite(score))
        fields["score"] = score;
    else
        fields["score"] = nullptr;
    log_.Append(fields);
}

}  // namespace engine

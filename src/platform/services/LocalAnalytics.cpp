/*
 * Turns each analytics call into one event entry appended to a JSON line log, whose path
 * ServiceFile settles once, when the object is constructed.
 */
#include "platform/services/LocalAnalytics.h"

#include <nlohmann/json.hpp>

#include "platform/services/ServiceFile.h"

namespace engine {

LocalAnalytics::LocalAnalytics(std::filesystem::path file)
    : log_("analytics", ServiceFile(std::move(file), "analytics.log")) {}

void LocalAnalytics::Initialize() { log_.Append({{"event", "initialize"}}); }

void LocalAnalytics::SendProgression(ProgressionStatus status, std::string_view name) {
    log_.Append({{"event", "progression"}, {"status", ProgressionStatusName(status)}, {"name", std::string(name)}});
}

}  // namespace engine

/*
 * Passes progression events to the analytics service. Awake claims the shared instance, and Start
 * relies on that claim to decide whether to launch the service.
 */
#include "services/AnalyticsReporter.h"

#include "platform/Log.h"
#include "platform/services/Services.h"

void AnalyticsReporter::Awake() {
    if (!instance) {
        instance = this;
    } else {
        engine::Log::Warning("AnalyticsReporter: a second analytics manager exists; it stays unregistered");
    }
}

void AnalyticsReporter::Start() {
    if (instance.get() != this) return;
    // Initialisation comes before the first event, and the instance check above keeps a duplicate
    // from doing either twice.
    engine::Services::Analytics().Initialize();
    engine::Services::Analytics().SendProgression(engine::ProgressionStatus::Start, kLaunchEvent);
}

void AnalyticsReporter::ReportEventComplete(const std::string& eventName) {
    engine::Services::Analytics().SendProgression(engine::ProgressionStatus::Complete, eventName);
}

void AnalyticsReporter::ReportEventFail(const std::string& eventName) {
    engine::Services::Analytics().SendProgression(engine::ProgressionStatus::Fail, eventName);
}

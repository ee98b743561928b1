#pragma once
// The game's side of the analytics service: initialises it and reports "Game Launched" (status start) at
// its start step. The first one of a scene registers; a second one in the scene logs a warning and stays
// unregistered and silent.
#include <string>

#include "platform/Engine.h"

class AnalyticsReporter : public engine::Component {
public:
    static inline engine::Ref<AnalyticsReporter> instance;
    static constexpr const char* kLaunchEvent = "Game Launched";

    void Awake() override;
    void Start() override;

    // For scene controls: a progression event `eventName` with status complete, or fail.
    void ReportEventComplete(const std::string& eventName);
    void ReportEventFail(const std::string& eventName);
};

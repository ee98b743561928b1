#pragma once
// The analytics service: the game reports how far players get (progression events). Reached through
// Services::Analytics().
#include <string_view>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

inline const char* ProgressionStatusName(ProgressionStatus status) {  // "Start", "Complete", "Fail"
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "?";
}

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void Initialize() = 0;  // once, before the first event
    // One progression event: a named stage ("Game Launched") that started, was completed or failed.
    virtual void SendProgression(ProgressionStatus status, std::string_view name) = 0;
};

}  // namespace engine

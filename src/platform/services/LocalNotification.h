#pragma once
// What a local notification is made of: the channel it is posted on, its content and timing, and the
// status the notification service reports for it.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

using NotificationTime = std::chrono::system_clock::time_point;

// How strongly the platform presents a channel's notifications; the values are the phone platform's own.
enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id{};    // the key notifications are posted under
    std::string name{};  // shown to the player in the system settings
    std::string description{};
    NotificationImportance importance = NotificationImportance::Default;
    bool bypassDoNotDisturb = false;
    bool showBadge = false;
    bool lights = false;
    bool vibration = false;
    std::vector<int64_t> vibrationPattern{};  // milliseconds, pause and buzz alternating; empty: the platform's
    bool showOnLockScreen = false;

    bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
    std::string title{};
    std::string text{};
    std::string smallIcon{};  // names of icon resources of the build
    std::string largeIcon{};
    NotificationTime fireTime{};             // kept to the second
    std::chrono::seconds repeatInterval{0};  // 0: fires once; otherwise again after every interval
    bool autoCancel = false;                 // removed from the status bar when tapped
    std::string intentData{};                // handed back to the game when the player opens it

    bool operator==(const LocalNotification&) const = default;
};

enum class NotificationStatus {
    Unavailable = -1,  // the platform cannot tell
    Unknown = 0,       // no such notification (never scheduled, cancelled or dismissed)
    Scheduled = 1,     // waiting for its fire time
    Delivered = 2,     // shown in the status bar
};
const char* NotificationStatusName(NotificationStatus status);  // "Unavailable", "Unknown", ...

}  // namespace engine

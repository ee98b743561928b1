#pragma once
// The local-notification service: reminders the device shows at a set time, even while the game is
// closed. Reached through Services::Notifications().
#include <string_view>

#include "platform/services/LocalNotification.h"

namespace engine {

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    // Registers (or, for a known id, updates) a channel. Notifications are posted on registered channels.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules `notification` on a registered channel. Returns its id (1 or more), or 0 when refused.
    virtual int Schedule(const LocalNotification& notification, std::string_view channelId) = 0;
    virtual NotificationStatus Status(int id) = 0;
    // Schedules new content under an existing id, scheduled or delivered. False when the id or the
    // channel is unknown.
    virtual bool Replace(int id, const LocalNotification& notification, std::string_view channelId) = 0;
    virtual void Cancel(int id) = 0;    // unschedules it and removes it from the status bar
    virtual void RemoveAllShown() = 0;  // clears the status bar; repeating notifications stay scheduled
    // The service's clock; fire times are computed from it ("now plus one day").
    virtual NotificationTime Now() const = 0;
};

}  // namespace engine

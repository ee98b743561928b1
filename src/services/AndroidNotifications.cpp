/*
 * Builds a random reminder and hands it to the local notification service at start. The channel is
 * registered first, because the reminder is scheduled under its id; the status the service then
 * reports decides what follows.
 */
#include "services/AndroidNotifications.h"

#include <chrono>

#include "platform/Random.h"
#include "platform/services/Services.h"

namespace {

const std::string& PickText(const std::vector<std::string>& list) {
    // Static, so the reference returned for an empty list stays valid after the call.
    static const std::string none;
    return list.empty() ? none : list[size_t(engine::Random::Range(0, int(list.size())))];
}

}  // namespace

engine::NotificationChannel AndroidNotifications::Channel() {
    engine::NotificationChannel channel;
    channel.id = kChannelId;
    channel.name = "Lets Play";
    channel.description = "Lets Play again";
    channel.importance = engine::NotificationImportance::Default;
    return channel;
}

engine::LocalNotification AndroidNotifications::BuildReminder() const {
    engine::LocalNotification reminder;
    reminder.title = PickText(titleVariations);
    reminder.text = PickText(textVariations);
    reminder.smallIcon = "icon_0";
    reminder.largeIcon = "icon_00";
    reminder.fireTime = engine::Services::Notifications().Now() + std::chrono::hours(24);
    // With repeatDays 2 this is 48 hours, so the reminder is due 24, 72 and 120 hours from now.
    reminder.repeatInterval = std::chrono::hours(24) * repeatDays;
    reminder.autoCancel = true;
    reminder.intentData = "{\"title\": \"Notification 1\", \"data\": \"200\"}";
    return reminder;
}

void AndroidNotifications::Start() {
    // A duplicate from a reloaded scene is on its way out and schedules nothing.
    if (instance() != this) return;
    engine::Services::Notifications().RegisterChannel(Channel());
    ScheduleReminder();
}

void AndroidNotifications::ScheduleReminder() {
    engine::ILocalNotifications& service = engine::Services::Notifications();
    // Built once, so a second attempt or a replacement carries the same texts instead of a new
    // draw.
    const engine::LocalNotification reminder = BuildReminder();
    const int id = service.Schedule(reminder, kChannelId);
    switch (service.Status(id)) {
        case engine::NotificationStatus::Unknown:
            // The service does not know the id, so the reminder is handed over once more.
            service.Schedule(reminder, kChannelId);
            break;
        case engine::NotificationStatus::Delivered:
            service.Cancel(id);
            break;
        case engine::NotificationStatus::Scheduled:
            service.RemoveAllShown();
            // Keeps the same id, so no second reminder is added.
            service.Replace(id, reminder, kChannelId);
            break;
        case engine::NotificationStatus::Unavailable:
            break;
    }
}

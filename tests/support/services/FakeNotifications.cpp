/*
 * Keeps channels and reminders in memory and records each service call, with the answer where
 * Schedule and Status give one. Schedule creates an entry under a new id, and Status, Replace,
 * Cancel and Find then work by that id.
 */
#include "support/services/FakeNotifications.h"

namespace engine {

void FakeNotifications::RegisterChannel(const NotificationChannel& channel) {
    Record("RegisterChannel(" + channel.id + ")");
    // Registering the same id again overwrites the earlier channel.
    channels_[channel.id] = channel;
}

int FakeNotifications::Schedule(const LocalNotification& notification, std::string_view channelId) {
    // Ids only count up, so a cancelled one is not handed out again.
    int id = nextId_++;
    Record("Schedule(" + std::string(channelId) + ") -> " + std::to_string(id));
    scheduled_[id] = {std::string(channelId), notification};
    return id;
}

NotificationStatus FakeNotifications::Status(int id) {
    NotificationStatus status = NotificationStatus::Unknown;
    // Unavailability beats a status set for the id, which beats Scheduled for a stored reminder;
    // an id with none of these stays Unknown.
    if (unavailable_)
        status = NotificationStatus::Unavailable;
    else if (auto it = statuses_.find(id); it != statuses_.end())
        status = it->second;
    else if (scheduled_.count(id))
        status = NotificationStatus::Scheduled;
    Record("Status(" + std::to_string(id) + ") -> " + NotificationStatusName(status));
    return status;
}

bool FakeNotifications::Replace(int id, const LocalNotification& notification, std::string_view channelId) {
    Record("Replace(" + std::to_string(id) + ", " + std::string(channelId) + ")");
    auto it = scheduled_.find(id);
    // An id not stored is recorded but creates no entry.
    if (it == scheduled_.end()) return false;
    it->second = {std::string(channelId), notification};
    return true;
}

void FakeNotifications::Cancel(int id) {
    Record("Cancel(" + std::to_string(id) + ")");
    scheduled_.erase(id);
    statuses_.erase(id);
}

void FakeNotifications::RemoveAllShown() { Record("RemoveAllShown()"); }

const FakeNotifications::Scheduled* FakeNotifications::Find(int id) const {
    auto it = scheduled_.find(id);
    // Points into the stored entry: a later Replace shows through it, and Cancel of that id ends
    // its life.
    return it == scheduled_.end() ? nullptr : &it->second;
}

}  // namespace engine

#pragma once
// The local-notification service for tests: keeps what was registered and scheduled, answers statuses
// from that (or as the test sets them), and records every call:
// "RegisterChannel(0)", "Schedule(0) -> 1", "Status(1) -> Scheduled", "Replace(1, 0)", "Cancel(1)",
// "RemoveAllShown()". Now() is a fixed time the test may move.
#include <map>
#include <optional>
#include <string>

#include "platform/services/ILocalNotifications.h"
#include "support/services/RecordingFake.h"

namespace engine {

class FakeNotifications final : public ILocalNotifications, public RecordingFake {
public:
    struct Scheduled {
        std::string channelId{};
        LocalNotification notification{};
    };

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const LocalNotification& notification, std::string_view channelId) override;  // ids 1, 2, 3...
    // The status SetStatus gave, else Scheduled for a scheduled id and Unknown for any other.
    NotificationStatus Status(int id) override;
    bool Replace(int id, const LocalNotification& notification, std::string_view channelId) override;
    void Cancel(int id) override;
    void RemoveAllShown() override;
    NotificationTime Now() const override { return now_; }

    // Test controls.
    void SetNow(NotificationTime now) { now_ = now; }
    void SetStatus(int id, NotificationStatus status) { statuses_[id] = status; }
    void SetAllUnavailable(bool unavailable) { unavailable_ = unavailable; }  // every status: Unavailable
    const std::map<std::string, NotificationChannel>& Channels() const { return channels_; }
    const std::map<int, Scheduled>& ScheduledNotifications() const { return scheduled_; }  // by id
    const Scheduled* Find(int id) const;

    // 2023-11-14 22:13:20 UTC: a fixed start, so times in a test are the same on every run.
    static constexpr int64_t kStartUnixSeconds = 1'700'000'000;

private:
    NotificationTime now_{std::chrono::seconds(kStartUnixSeconds)};
    std::map<std::string, NotificationChannel> channels_;
    std::map<int, Scheduled> scheduled_;
    std::map<int, NotificationStatus> statuses_;
    bool unavailable_ = false;
    int nextId_ = 1;
};

}  // namespace engine

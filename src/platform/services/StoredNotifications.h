#pragma once
// The local-notification service of the desktop and the simulator: nothing pops up, but the schedule is
// kept in notifications.json in the data directory exactly as a phone would keep it, so the game's
// scheduling can be seen and tested. At construction (start-up) every notification whose time has come
// is marked delivered, as if the device had shown it while the game was closed; a repeating one is
// moved on to its next time. Later calls do the same for any that came due meanwhile.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ILocalNotifications.h"
#include "platform/storage/StoreBackend.h"

namespace engine {

class StoredNotifications final : public ILocalNotifications {
public:
    using Clock = std::function<NotificationTime()>;  // default: the system clock
    // A reminder per launch would otherwise pile up for ever: past this many, the oldest is dropped.
    static constexpr size_t kMaxKept = 64;

    struct Entry {
        int id = 0;
        std::string channelId{};
        LocalNotification notification{};  // fireTime: the next time it fires (the last one, once delivered)
        bool delivered = false;            // shown in the status bar
    };

    // An empty `file` means DataDirectory()/notifications.json; with no data directory, the schedule
    // lives in memory only. The file is read as the save stores read theirs (never through a link, never
    // waiting on a pipe, nothing beyond their size limit); a damaged one loads as an empty schedule with
    // one log line and is kept aside as <file>.damaged-<UTC time>, never over an earlier copy.
    explicit StoredNotifications(std::filesystem::path file = {}, Clock clock = {});
    // The same schedule kept in `store` (null: in memory only), read and written as whole texts; a damaged
    // text is set aside through it. The web build keeps its schedule this way, in localStorage.
    explicit StoredNotifications(std::unique_ptr<StoreBackend> store, Clock clock = {});
    ~StoredNotifications() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const LocalNotification& notification, std::string_view channelId) override;
    NotificationStatus Status(int id) override;  // never Unavailable
    bool Replace(int id, const LocalNotification& notification, std::string_view channelId) override;
    void Cancel(int id) override;
    void RemoveAllShown() override;
    NotificationTime Now() const override { return clock_(); }

    const std::vector<Entry>& Entries() const { return entries_; }  // in scheduling order
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::filesystem::path& File() const { return file_; }  // empty when kept in a store of its own
    // Where the damaged text found at start-up was kept; empty when there was none.
    const std::filesystem::path& KeptAside() const { return keptAside_; }

private:
    bool DeliverDue();  // true when anything changed
    bool HasChannel(std::string_view id) const;
    Entry* Find(int id);
    int TakeId();
    void Load();
    void Save() const;

    std::filesystem::path file_;
    std::unique_ptr<StoreBackend> store_;  // null: nothing kept
    std::filesystem::path keptAside_;
    Clock clock_;
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine

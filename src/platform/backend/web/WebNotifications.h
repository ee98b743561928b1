#pragma once
// The web build's local notifications. A page cannot post reminders while it is closed, but the game's
// schedule must still behave as on a phone across visits (a reminder set yesterday is delivered today, a
// channel registered once stays), so this keeps the desktop's stored schedule in a file of the page's
// in-memory file system and copies that file to localStorage after every change, and back at start-up.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/web/WebStorage.h"
#include "platform/services/StoredNotifications.h"

namespace engine {

class WebNotifications final : public ILocalNotifications {
public:
    static constexpr const char* kStorageKey = "vantorro.notifications";

    // `file`: where the schedule lives while the page runs; `key`: where it is kept between visits. A
    // schedule that does not load is kept aside under "<key>.damaged-<UTC time>" and the game starts with an
    // empty one, as on desktop.
    WebNotifications(std::shared_ptr<WebStorage> storage, std::filesystem::path file,
                     StoredNotifications::Clock clock = {}, std::string key = kStorageKey);

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const LocalNotification& notification, std::string_view channelId) override;
    NotificationStatus Status(int id) override;
    bool Replace(int id, const LocalNotification& notification, std::string_view channelId) override;
    void Cancel(int id) override;
    void RemoveAllShown() override;
    NotificationTime Now() const override { return inner_->Now(); }

    const StoredNotifications& schedule() const { return *inner_; }

private:
    void Restore();        // localStorage -> file, before the schedule opens
    void KeepDamaged();    // a schedule that did not load goes to its own key
    void Mirror();         // file -> localStorage, when the file changed

    std::shared_ptr<WebStorage> storage_;
    std::string key_;
    std::filesystem::path file_;
    std::string mirrored_;       // the text localStorage holds
    bool warned_ = false;        // a failed copy was logged; quiet until one succeeds
    std::unique_ptr<StoredNotifications> inner_;
};

}  // namespace engine

// The notification schedule of the web build: the desktop's stored schedule, kept in localStorage between
// visits; a full or refused storage is logged as the desktop logs a file it cannot write or read.
#include "platform/backend/web/WebNotifications.h"

#include <gtest/gtest.h>

#include <memory>

#include "FakeWebStorage.h"
#include "platform/Log.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

class WebNotificationsTest : public ::testing::Test {
protected:
    // One visit of the page: a fresh schedule over the same localStorage.
    std::unique_ptr<StoredNotifications> Visit() { return MakeWebNotifications(storage, [this] { return now; }); }
    LocalNotification Reminder(std::chrono::seconds after) const {
        return {.title = "Your gang waits", .text = "Ride again", .fireTime = now + after};
    }

    std::shared_ptr<FakeWebStorage> storage = std::make_shared<FakeWebStorage>();
    NotificationTime now = NotificationTime(1'700'000'000s);
    LogCapture log;
};

TEST_F(WebNotificationsTest, TheScheduleLastsFromOneVisitToTheNext) {
    int id = 0;
    {
        auto n = Visit();
        n->RegisterChannel({.id = "0", .name = "Lets Play"});
        id = n->Schedule(Reminder(24h), "0");
        ASSERT_GE(id, 1);
        EXPECT_TRUE(storage->items.count(kNotificationsStorageKey));
    }
    auto next = Visit();
    EXPECT_EQ(next->Status(id), NotificationStatus::Scheduled);
    // A day later the reminder came while the page was closed.
    now += 25h;
    auto dayAfter = Visit();
    EXPECT_EQ(dayAfter->Status(id), NotificationStatus::Delivered);
    dayAfter->Cancel(id);
    EXPECT_EQ(Visit()->Status(id), NotificationStatus::Unknown);
}

TEST_F(WebNotificationsTest, ADamagedScheduleIsKeptAsideOnceAndTheGameStartsEmpty) {
    storage->items[kNotificationsStorageKey] = "{\"version\": 99}";
    auto n = Visit();
    EXPECT_TRUE(n->Entries().empty());
    ASSERT_EQ(storage->CountPrefix("vantorro.notifications.damaged-"), 1);
    EXPECT_FALSE(storage->items.count(kNotificationsStorageKey)) << "the next visit would keep it aside again";
    Visit();
    EXPECT_EQ(storage->CountPrefix("vantorro.notifications.damaged-"), 1);
}

TEST_F(WebNotificationsTest, AFullStorageIsLoggedAtEachFailedSaveAndTheScheduleStillWorks) {
    auto n = Visit();
    storage->full = true;
    n->RegisterChannel({.id = "0", .name = "Lets Play"});
    int id = n->Schedule(Reminder(1h), "0");
    n->Schedule(Reminder(2h), "0");
    EXPECT_EQ(n->Status(id), NotificationStatus::Scheduled);
    EXPECT_EQ(log.Count("notifications: cannot save the schedule: QuotaExceededError"), 3);
    storage->full = false;
    n->Cancel(id);  // the next change gets through with everything so far
    auto next = Visit();
    EXPECT_EQ(next->Entries().size(), 1u);
}

TEST_F(WebNotificationsTest, RefusedStorageStartsEmptyWithOneWarning) {
    storage->refuseAccess = true;
    auto n = Visit();
    n->RegisterChannel({.id = "0", .name = "Lets Play"});
    EXPECT_GE(n->Schedule(Reminder(1h), "0"), 1);
    EXPECT_TRUE(log.ContainsSubstring("localStorage \"vantorro.notifications\" cannot be read (SecurityError)"));
}

}  // namespace

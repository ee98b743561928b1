// The reminder: the game's channel, one reminder a day ahead repeating every few days, what the
// scheduler does with each status the service reports, and one scheduler for the whole app run.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/Harness.h"
#include "services/AndroidNotifications.h"
#include "support/services/FakeServices.h"

namespace {

using engine::NotificationStatus;
using engine::SceneObject;

// A scheduler with one title and one text, as a scene sets it up.
AndroidNotifications& AddScheduler(testing_support::TestWorld& world) {
    SceneObject& o = world.Create("Notifications");
    // Inactive while the texts are filled in, so the scheduler cannot run before it has a title
    // and a text.
    o.SetActive(false);
    auto& scheduler = o.AddComponent<AndroidNotifications>();
    scheduler.titleVariations = {"Your gang misses you"};
    scheduler.textVariations = {"The road is waiting"};
    o.SetActive(true);
    return scheduler;
}

// The services are declared after the world and so are destroyed before it.
struct AndroidNotificationsTest : ::testing::Test {
    testing_support::TestWorld world;
    engine::FakeServices services;

    AndroidNotifications& Scheduler() { return AddScheduler(world); }
};

TEST_F(AndroidNotificationsTest, SchedulesOneReminderADayAheadOnTheGamesChannel) {
    Scheduler();
    world.Step();
    // The fake hands out id 1 and, with no status set, answers Scheduled for it; the scheduler
    // then clears the shown notifications and replaces reminder 1 under the same id and channel.
    EXPECT_EQ(services.notifications.Calls(),
              (std::vector<std::string>{"RegisterChannel(0)", "Schedule(0) -> 1", "Status(1) -> Scheduled",
                                        "RemoveAllShown()", "Replace(1, 0)"}));
    const engine::NotificationChannel channel = AndroidNotifications::Channel();
    EXPECT_EQ(channel.name, "Lets Play");
    EXPECT_EQ(channel.description, "Lets Play again");
    EXPECT_EQ(channel.importance, engine::NotificationImportance::Default);
    EXPECT_FALSE(channel.bypassDoNotDisturb || channel.showBadge || channel.lights || channel.vibration ||
                 channel.showOnLockScreen || !channel.vibrationPattern.empty());

    // Replace overwrote the stored entry, so the checks below see the notification of that second
    // call, not the one first scheduled.
    const auto* scheduled = services.notifications.Find(1);
    ASSERT_NE(scheduled, nullptr);
    const engine::LocalNotification& reminder = scheduled->notification;
    EXPECT_EQ(scheduled->channelId, "0");
    EXPECT_EQ(reminder.title, "Your gang misses you");
    EXPECT_EQ(reminder.text, "The road is waiting");
    EXPECT_EQ(reminder.smallIcon, "icon_0");
    EXPECT_EQ(reminder.largeIcon, "icon_00");
    // An exact match needs the fake's clock to read the same here as when the reminder was made.
    EXPECT_EQ(reminder.fireTime, services.notifications.Now() + std::chrono::hours(24));
    EXPECT_EQ(reminder.repeatInterval, std::chrono::hours(48));  // repeatDays 2
    EXPECT_TRUE(reminder.autoCancel);
    EXPECT_EQ(reminder.intentData, "{\"title\": \"Notification 1\", \"data\": \"200\"}");
}

TEST_F(AndroidNotificationsTest, TheStatusAfterSchedulingDecidesTheFollowUp) {
    struct Case {
        NotificationStatus status;
        std::vector<std::string> after;  // the calls after the status query
    };
    // Unknown leads to a second Schedule, which gets id 2 and no status query of its own;
    // Delivered cancels reminder 1; Unavailable leads to no further call.
    const Case cases[] = {
        {NotificationStatus::Unknown, {"Schedule(0) -> 2"}},
        {NotificationStatus::Delivered, {"Cancel(1)"}},
        {NotificationStatus::Unavailable, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::NotificationStatusName(c.status));
        // Each case gets its own world and services, so ids start at 1 again and no scheduler from
        // the case before makes the new one leave.
        testing_support::TestWorld fresh;
        engine::FakeServices fakes;
        // Set before scheduling, for the id the first Schedule will return; a status set this way
        // wins over the fake's own Scheduled answer.
        fakes.notifications.SetStatus(1, c.status);
        AddScheduler(fresh);
        fresh.Step();
        std::vector<std::string> expected{"RegisterChannel(0)", "Schedule(0) -> 1",
                                          std::string("Status(1) -> ") + engine::NotificationStatusName(c.status)};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(fakes.notifications.Calls(), expected);
    }
}

TEST_F(AndroidNotificationsTest, AReloadedSceneSchedulesNoSecondReminder) {
    AndroidNotifications& first = Scheduler();
    world.Step();
    // Drops the first scheduler's calls, so whatever is recorded from here on happened after the
    // second copy arrived.
    services.notifications.ClearCalls();
    // The next scene's copy: it leaves, and the first one stays the scheduler.
    AndroidNotifications& second = Scheduler();
    // Taken before the step, because the step destroys the object and `second` must not be used
    // after it.
    engine::Ref<SceneObject> secondObject(second.sceneObject());
    world.Step();
    EXPECT_TRUE(services.notifications.Calls().empty());
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(AndroidNotifications::instance(), &first);
}

}  // namespace

// The stored notification schedule: what the desktop keeps in place of a phone's notification service.
#include "platform/services/StoredNotifications.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "TempDir.h"
#include "platform/Log.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Runs the notification schedule against a real file in a fresh temporary directory, with a clock
// that the tests move by hand. Each Open() builds a new StoredNotifications on the same file, so a
// second Open() stands for a restart and sees just what was saved. The clock passed in reads the
// fixture's now, so adding to now also lets time pass for objects that are already open. Channel()
// and Reminder() supply valid input for the tests to vary. A channel has to be registered before
// Schedule() accepts its id.
class StoredNotificationsTest : public ::testing::Test {
protected:
    // The lambda captures this rather than a copy of now, so an object opened earlier follows
    // later changes to the clock. The returned object must therefore not outlive the fixture.
    StoredNotifications Open() {
        return StoredNotifications(File(), [this] { return now; });
    }
    std::filesystem::path File() const { return dir / "notifications.json"; }
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before a test opens it.
    void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static NotificationChannel Channel() {
        return {.id = "0",
                .name = "Lets Play",
                .description = "Lets Play again",
                .importance = NotificationImportance::Default};
    }
    // Times are relative to now at the moment of the call: Reminder(24h, 48h) at the start gives a
    // fire time of 1700086400 and then one every two days. A repeat of zero means a one-off.
    LocalNotification Reminder(std::chrono::seconds after, std::chrono::seconds repeat = 0s) const {
        return {.title = "Your gang waits",
                .text = "Ride again",
                .smallIcon = "icon_0",
                .largeIcon = "icon_00",
                .fireTime = now + after,
                .repeatInterval = repeat,
                .autoCancel = true,
                .intentData = R"({"title": "Notification 1", "data": "200"})"};
    }

    TempDir dir;
    NotificationTime now = NotificationTime(1'700'000'000s);
};

TEST_F(StoredNotificationsTest, ScheduleStatusCancel) {
    auto n = Open();
    n.RegisterChannel(Channel());
    int id = n.Schedule(Reminder(24h, 48h), "0");
    EXPECT_GE(id, 1);
    EXPECT_EQ(n.Status(id), NotificationStatus::Scheduled);
    // Asked before the second Schedule(), while no entry with the next number can exist yet.
    EXPECT_EQ(n.Status(id + 1), NotificationStatus::Unknown);
    int second = n.Schedule(Reminder(1h), "0");
    EXPECT_NE(second, id);

    n.Cancel(id);
    EXPECT_EQ(n.Status(id), NotificationStatus::Unknown);
    EXPECT_EQ(n.Status(second), NotificationStatus::Scheduled);
    n.Cancel(999);  // unknown ids are ignored
    EXPECT_EQ(n.Entries().size(), 1u);
}

TEST_F(StoredNotificationsTest, RefusedSchedulesLeaveNoEntryAndSayWhy) {
    auto n = Open();
    LogCapture log;
    EXPECT_EQ(n.Schedule(Reminder(24h), "0"), 0);  // no channel registered yet
    n.RegisterChannel(Channel());
    EXPECT_EQ(n.Schedule(Reminder(24h * 365 * 200), "0"), 0);  // a time the schedule file cannot hold
    // The first fire time is only a day away here, so it is the repeat interval of 36,500 days
    // that gets the schedule refused.
    EXPECT_EQ(n.Schedule(Reminder(24h, 24h * 365 * 100), "0"), 0);
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(n.Entries().empty());
    // 0 is what a refused Schedule() returns, so a caller that looks it up anyway must find
    // nothing.
    EXPECT_EQ(n.Status(0), NotificationStatus::Unknown);
}

TEST_F(StoredNotificationsTest, ReplaceSchedulesNewContentUnderTheSameId) {
    auto n = Open();
    n.RegisterChannel(Channel());
    int id = n.Schedule(Reminder(24h), "0");
    LocalNotification changed = Reminder(48h, 24h);
    changed.title = "Come back";
    EXPECT_TRUE(n.Replace(id, changed, "0"));
    ASSERT_EQ(n.Entries().size(), 1u);
    EXPECT_EQ(n.Entries()[0].id, id);
    EXPECT_EQ(n.Entries()[0].notification, changed);
    EXPECT_EQ(n.Status(id), NotificationStatus::Scheduled);

    LogCapture log;
    // Each call has one thing wrong: first the id, then the channel. Both are refused with a log
    // line and leave the stored entry as it was.
    EXPECT_FALSE(n.Replace(id + 1, changed, "0"));
    EXPECT_FALSE(n.Replace(id, changed, "no-such-channel"));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(n.Entries()[0].notification.title, "Come back");
}

TEST_F(StoredNotificationsTest, TheScheduleSurvivesAReload) {
    int id = 0;
    LocalNotification reminder = Reminder(24h, 48h);
    // Non-ASCII letters, quotes and a line break all have to be escaped or passed through
    // correctly to come back equal.
    reminder.title = "Ünïcode \"quotes\"\nand lines";
    {
        auto n = Open();
        n.RegisterChannel(Channel());
        id = n.Schedule(reminder, "0");
    }
    auto reloaded = Open();
    ASSERT_EQ(reloaded.Channels().size(), 1u);
    EXPECT_EQ(reloaded.Channels()[0], Channel());
    ASSERT_EQ(reloaded.Entries().size(), 1u);
    EXPECT_EQ(reloaded.Entries()[0].id, id);
    EXPECT_EQ(reloaded.Entries()[0].channelId, "0");
    EXPECT_EQ(reloaded.Entries()[0].notification, reminder);
    EXPECT_EQ(reloaded.Status(id), NotificationStatus::Scheduled);
    // The id counter is part of the file. Were it restarted at 1 on loading, the new reminder
    // would collide with the reloaded one.
    EXPECT_GT(reloaded.Schedule(Reminder(1h), "0"), id);  // ids are not handed out twice

    // Written whole and atomically: no temporary file is left beside it, and only the player reads it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_EQ(std::filesystem::status(File()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(StoredNotificationsTest, DueNotificationsAreDeliveredAtStartUpAndRepeatingOnesMoveOn) {
    int once = 0, repeating = 0, later = 0;
    {
        auto n = Open();
        n.RegisterChannel(Channel());
        once = n.Schedule(Reminder(24h), "0");
        repeating = n.Schedule(Reminder(24h, 48h), "0");
        // One second beyond the three days that pass below, so this one is still waiting when the
        // schedule is reopened.
        later = n.Schedule(Reminder(72h + 1s), "0");
    }
    now += 3 * 24h;  // the game was closed for three days: the repeating one was due at +1 day and +3 days
    auto n = Open();
    EXPECT_EQ(n.Status(once), NotificationStatus::Delivered);
    EXPECT_EQ(n.Status(repeating), NotificationStatus::Delivered);
    EXPECT_EQ(n.Status(later), NotificationStatus::Scheduled);
    // The occurrence at +3 days equals now and counts as due. Both missed times collapse into one
    // delivery, and the fire time steps 1, 3, 5 days to the first one after now.
    EXPECT_EQ(n.Entries()[1].notification.fireTime, now + 48h);  // its next time: day 5

    n.RemoveAllShown();
    EXPECT_EQ(n.Status(once), NotificationStatus::Unknown);  // a one-off is gone once cleared
    // Clearing ends the delivered state, but a repeating entry already carries its next fire time
    // and so goes back to waiting.
    EXPECT_EQ(n.Status(repeating), NotificationStatus::Scheduled);

    now += 1s;  // comes due while the game runs
    // No reopening is needed: asking for the status is enough to notice that the clock has passed
    // the fire time.
    EXPECT_EQ(n.Status(later), NotificationStatus::Delivered);

    auto reloaded = Open();  // the deliveries were saved
    EXPECT_EQ(reloaded.Status(once), NotificationStatus::Unknown);
    EXPECT_EQ(reloaded.Status(later), NotificationStatus::Delivered);
    // The cleared one-off no longer takes up index 0, so the repeating entry has moved there from
    // index 1. Its advanced time was saved too.
    EXPECT_EQ(reloaded.Entries()[0].notification.fireTime, NotificationTime(1'700'000'000s) + 5 * 24h);
}

TEST_F(StoredNotificationsTest, ADamagedFileLoadsEmptyWithOneLogLineAndIsKeptAside) {
    // The one well-formed text, from which some of the damaged ones are made. Its entry names
    // channel 0 although the channel list is empty, and the loader accepts that.
    const std::string good =
        R"({"version":1,"nextId":2,"channels":[],"notifications":[{"id":1,"channel":"0","title":"t","text":"x",)"
        R"("smallIcon":"","largeIcon":"","fireTime":1700086400,"repeatSeconds":0,"autoCancel":true,"intentData":"",)"
        R"("delivered":false}]})";
    // The cases go from text that is no JSON, through wrong shapes, versions and field types, to
    // valid JSON with a time out of range. The explicit length of 10 keeps the bytes after the
    // leading zero byte. The last case nests 100,000 arrays, which a parser recursing without a
    // limit could not survive.
    const std::string damaged[] = {
        "not json at all",
        std::string("\x00\xff\x13garbage", 10),
        "[]",
        "{}",
        R"({"version":2,"nextId":1,"channels":[],"notifications":[]})",
        R"({"version":1,"nextId":-5,"channels":[],"notifications":[]})",
        R"({"version":1,"nextId":1,"channels":{},"notifications":[]})",
        good.substr(0, good.size() / 2),  // cut short by a crash of an older writer
        R"({"version":1,"nextId":2,"channels":[],"notifications":[{"id":1,"title":5}]})",
        R"({"version":1,"nextId":2,"channels":[{"id":"0"}],"notifications":[]})",
        std::string(good).replace(good.find("1700086400"), 10, "99999999999999"),
        R"({"version":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    {
        WriteFile(good);  // the loader itself accepts the good form
        EXPECT_EQ(Open().Entries().size(), 1u);
    }
    std::set<std::filesystem::path> keptAside;
    for (const auto& text : damaged) {
        WriteFile(text);
        // Loading happens inside Open(), so the capture has to exist first.
        LogCapture log;
        auto n = Open();
        EXPECT_TRUE(n.Entries().empty()) << text;
        EXPECT_TRUE(n.Channels().empty()) << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_FALSE(std::filesystem::exists(File())) << text;
        // Each damaged file is kept whole under a name of its own: none replaces an earlier one.
        EXPECT_EQ(ReadFile(n.KeptAside()), text);
        keptAside.insert(n.KeptAside());
        // text refers into the array, so the pointer difference is its index. At the third text
        // the index is 2 and the set must hold 3 names; a reused name would leave it one short.
        EXPECT_EQ(keptAside.size(), size_t(&text - damaged + 1)) << text;
    }

    // The service works on from the empty schedule.
    auto n = Open();
    n.RegisterChannel(Channel());
    int id = n.Schedule(Reminder(24h), "0");
    // A second object reads the file while n is still open, so Schedule() must have saved at once
    // and not on destruction.
    EXPECT_EQ(Open().Status(id), NotificationStatus::Scheduled);
}

TEST_F(StoredNotificationsTest, APipeInTheFilesPlaceIsSetAsideNotWaitedOn) {
    // Opening a pipe for reading normally blocks until a writer appears, so the loader has to find
    // out what kind of file it is without such an open.
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    LogCapture log;
    auto n = Open();  // before, this waited for ever for someone to write into the pipe
    EXPECT_TRUE(n.Entries().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("not a regular file"), std::string::npos) << log.Lines()[0];
    EXPECT_FALSE(std::filesystem::exists(File()));
    n.RegisterChannel(Channel());
    EXPECT_EQ(Open().Channels().size(), 1u);
}

TEST_F(StoredNotificationsTest, AFailedSaveIsLoggedAndTheScheduleStillWorks) {
    // The folder "gone" is never created, so each save fails. The capture starts after
    // construction, which leaves one line for RegisterChannel() and one for Schedule().
    StoredNotifications n(dir / "gone" / "notifications.json", [this] { return now; });
    LogCapture log;
    n.RegisterChannel(Channel());
    int id = n.Schedule(Reminder(24h), "0");
    EXPECT_EQ(log.Lines().size(), 2u);  // one per failed save
    EXPECT_EQ(n.Status(id), NotificationStatus::Scheduled);
}

TEST_F(StoredNotificationsTest, OneReminderPerLaunchCannotPileUpForEver) {
    auto n = Open();
    n.RegisterChannel(Channel());
    int first = n.Schedule(Reminder(24h, 48h), "0");
    // Counting starts at 1 because the first reminder is already in, which fills the schedule to
    // exactly kMaxKept.
    for (size_t i = 1; i < StoredNotifications::kMaxKept; ++i) n.Schedule(Reminder(24h, 48h), "0");
    EXPECT_EQ(n.Entries().size(), StoredNotifications::kMaxKept);
    // Started only once the schedule is full, so the single line counted below belongs to the
    // entry that was dropped.
    LogCapture log;
    int newest = n.Schedule(Reminder(24h, 48h), "0");
    EXPECT_EQ(n.Entries().size(), StoredNotifications::kMaxKept);
    EXPECT_EQ(n.Status(first), NotificationStatus::Unknown);  // the oldest made room
    EXPECT_EQ(n.Status(newest), NotificationStatus::Scheduled);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace

/*
 * Keeps channels and scheduled notifications in memory and mirrors them as one JSON text in a
 * store, when there is one. Construction loads that text, and each operation on the schedule first
 * calls DeliverDue, so that it works on a state that matches the clock. No timer runs here: time
 * passes only in those calls. Save writes the whole schedule again after a change. Fire times and
 * repeats meet the same range check when they are scheduled as when they are loaded.
 */
#include "platform/services/StoredNotifications.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/storage/FileBackend.h"
#include "platform/storage/StoreFormat.h"
#include "platform/services/ServiceFile.h"

namespace engine {
namespace {
using json = nlohmann::json;
using std::chrono::seconds;

// Load treats any other number as damage, so raising it sets aside the schedules already stored.
constexpr int kFormatVersion = 1;

// Rounds towards the past even before 1970: half a second before the epoch gives -1, which
// IsKeepable refuses, where plain truncation would give 0 and pass.
int64_t ToUnixSeconds(NotificationTime t) { return std::chrono::floor<seconds>(t).time_since_epoch().count(); }
NotificationTime FromUnixSeconds(int64_t s) { return NotificationTime(seconds(s)); }

// Readers that check the type first: nlohmann's own accessors throw on a wrong type, and a schedule file
// is outside input.
bool Read(const json& o, const char* key, std::string& out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
bool Read(const json& o, const char* key, bool& out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}
bool Read(const json& o, const char* key, int64_t& out) {
    auto it = o.find(key);
    // Accepts signed and unsigned whole numbers but not 3.0. One above the int64 range turns
    // negative in the conversion, and the callers' range checks then refuse it.
    if (it == o.end() || !it->is_number_integer()) return false;
    out = it->get<int64_t>();
    return true;
}

// Every field must be there with the right type. On false the channel may be half filled and must
// be dropped; the pattern is appended to, so pass in a fresh object.
bool ReadChannel(const json& j, NotificationChannel& c) {
    int64_t importance = 0;
    if (!j.is_object() || !Read(j, "id", c.id) || !Read(j, "name", c.name) || !Read(j, "description", c.description) ||
        !Read(j, "importance", importance) || !Read(j, "bypassDoNotDisturb", c.bypassDoNotDisturb) ||
        !Read(j, "showBadge", c.showBadge) || !Read(j, "lights", c.lights) || !Read(j, "vibration", c.vibration) ||
        !Read(j, "showOnLockScreen", c.showOnLockScreen))
        return false;
    // Checked before the cast, so the enum holds one of its five named values.
    if (importance < 0 || importance > 4) return false;
    c.importance = NotificationImportance(int(importance));
    auto pattern = j.find("vibrationPattern");
    if (pattern == j.end() || !pattern->is_array()) return false;
    for (const auto& step : *pattern) {
        if (!step.is_number_integer()) return false;
        c.vibrationPattern.push_back(step.get<int64_t>());
    }
    return true;
}

// The system clock counts nanoseconds on some platforms and holds only a few centuries: fire times
// past the year 2106 or repeats longer than 68 years cannot be real and would overflow it.
constexpr int64_t kLatestFireTime = int64_t(1) << 32;
// The latest fire time plus the longest repeat is 6442450944 seconds, about 6.4e18 nanoseconds,
// still below the 9.2e18 that an int64 can hold.
constexpr int64_t kLongestRepeat = int64_t(1) << 31;

// Both values are in seconds. Scheduling and loading must share this rule: an entry accepted by
// one and refused by the other would make the whole file count as damaged at the next start.
bool IsKeepable(int64_t fireTime, int64_t repeat) {
    return fireTime >= 0 && fireTime <= kLatestFireTime && repeat >= 0 && repeat <= kLongestRepeat;
}

bool ReadEntry(const json& j, StoredNotifications::Entry& e) {
    int64_t id = 0, fireTime = 0, repeat = 0;
    LocalNotification& n = e.notification;
    if (!j.is_object() || !Read(j, "id", id) || !Read(j, "channel", e.channelId) || !Read(j, "title", n.title) ||
        !Read(j, "text", n.text) || !Read(j, "smallIcon", n.smallIcon) || !Read(j, "largeIcon", n.largeIcon) ||
        !Read(j, "fireTime", fireTime) || !Read(j, "repeatSeconds", repeat) || !Read(j, "autoCancel", n.autoCancel) ||
        !Read(j, "intentData", n.intentData) || !Read(j, "delivered", e.delivered))
        return false;
    // The id is tested while still 64 bits wide, as 4294967297 could otherwise narrow to 1. The
    // times are tested before they become clock values, where a huge number would overflow.
    if (id <= 0 || id > INT_MAX || !IsKeepable(fireTime, repeat)) return false;
    e.id = int(id);
    n.fireTime = FromUnixSeconds(fireTime);
    n.repeatInterval = seconds(repeat);
    return true;
}

// The keys must match those ReadChannel asks for, since one missing field condemns the whole
// schedule. The JSON library turns a list of pairs that start with strings into an object.
json WriteChannel(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", int(c.importance)},
            {"bypassDoNotDisturb", c.bypassDoNotDisturb},
            {"showBadge", c.showBadge},
            {"lights", c.lights},
            {"vibration", c.vibration},
            {"vibrationPattern", c.vibrationPattern},
            {"showOnLockScreen", c.showOnLockScreen}};
}

// Counterpart of ReadEntry, with the same keys; times go out as whole seconds since 1970.
json WriteEntry(const StoredNotifications::Entry& e) {
    const LocalNotification& n = e.notification;
    return {{"id", e.id},
            {"channel", e.channelId},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTime", ToUnixSeconds(n.fireTime)},
            {"repeatSeconds", int64_t(n.repeatInterval.count())},
            {"autoCancel", n.autoCancel},
            {"intentData", n.intentData},
            {"delivered", e.delivered}};
}

// Fire times and intervals are kept to the second, as in the file, so a reload gives back the same values.
LocalNotification Normalised(LocalNotification n) {
    n.fireTime = std::chrono::floor<seconds>(n.fireTime);
    // A negative interval is not refused but makes the notification a one-off.
    if (n.repeatInterval < seconds(0)) n.repeatInterval = seconds(0);
    return n;
}

// A notification the schedule file could not give back is refused up front, with a log line.
bool CheckKeepable(const LocalNotification& n, const char* what) {
    // Expects a notification that has been through Normalised, so a negative repeat is already 0
    // here.
    if (IsKeepable(ToUnixSeconds(n.fireTime), n.repeatInterval.count())) return true;
    Log::Warning(std::string("notifications: fire time or repeat interval out of range; not ") + what);
    return false;
}
}  // namespace

StoredNotifications::StoredNotifications(std::filesystem::path file, Clock clock)
    : file_(ServiceFile(std::move(file), "notifications.json")), clock_(std::move(clock)) {
    // The save stores' file backend: no links, no pipes or devices (never waited on), no huge files;
    // atomic writes (temp file, fsync, rename, directory fsync, mode 0600).
    if (!file_.empty()) store_ = std::make_unique<FileBackend>(file_);
    // Must be set before DeliverDue calls it, because calling an empty std::function throws.
    if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
    Load();
    // Writes only if something came due, so an ordinary start leaves the stored text alone.
    if (DeliverDue()) Save();
}

StoredNotifications::StoredNotifications(std::unique_ptr<StoreBackend> store, Clock clock)
    : store_(std::move(store)), clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
    Load();
    if (DeliverDue()) Save();
}

StoredNotifications::~StoredNotifications() = default;

// Reads into local lists and takes them over only at the end, so a damaged text never leaves half
// a schedule behind. The first problem found stops the later stages and is the one logged.
void StoredNotifications::Load() {
    if (!store_) return;
    const StoreRead read = store_->Read();
    if (read.kind == StoreRead::Kind::kMissing) return;  // first start: nothing scheduled yet

    std::string problem;
    json root;
    if (read.kind == StoreRead::Kind::kFailed) {
        problem = "cannot be read (" + read.error + ")";
    } else if (JsonNestsDeeperThan(read.text, kMaxStoreNesting)) {
        // Measured on the raw text, before the parser builds a tree from it.
        problem = "is not a schedule (nested too deep)";
    } else {
        // With exceptions turned off, a syntax error gives a discarded value instead of a throw;
        // an empty text ends up there too.
        root = json::parse(read.text, nullptr, false);
        if (root.is_discarded() || !root.is_object()) problem = "is not a schedule";
    }

    std::vector<NotificationChannel> channels;
    std::vector<Entry> entries;
    int64_t nextId = 0, version = 0;
    if (problem.empty()) {
        if (!Read(root, "version", version) || version != kFormatVersion)
            problem = "has an unknown format version";
        else if (!Read(root, "nextId", nextId) || nextId <= 0 || nextId > INT_MAX)
            problem = "has a bad next id";
    }
    if (problem.empty()) {
        auto c = root.find("channels");
        auto n = root.find("notifications");
        if (c == root.end() || !c->is_array() || n == root.end() || !n->is_array()) {
            problem = "lacks its channel or notification list";
        } else {
            for (const auto& j : *c) {
                NotificationChannel channel;
                if (!ReadChannel(j, channel)) {
                    problem = "has a damaged channel";
                    break;
                }
                channels.push_back(std::move(channel));
            }
            for (const auto& j : *n) {
                // A damaged channel has already condemned the text, so no notification is read.
                if (!problem.empty()) break;
                Entry entry;
                if (!ReadEntry(j, entry)) {
                    problem = "has a damaged notification";
                    break;
                }
                // Ids must be unique: Find stops at the first match, so Status and Replace could
                // never reach a second entry, while Cancel would remove both.
                bool duplicate =
                    std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == entry.id; });
                if (duplicate) {
                    problem = "has two notifications with one id";
                    break;
                }
                entries.push_back(std::move(entry));
            }
        }
    }

    if (!problem.empty()) {
        // Keep the damaged file for whoever wants to look at it, under a name no later one replaces; the
        // game starts with an empty schedule.
        const StoreResult aside = store_->SetAside();
        // The detail is the new place on success and the reason on failure, so it is stored only
        // when ok.
        if (aside.ok) keptAside_ = aside.detail;
        Log::Warning("notifications: " + store_->Name() + " " + problem + "; starting with an empty schedule" +
                     (aside.ok ? " (kept as " + aside.detail + ")"
                               : " (it could not be kept aside: " + aside.detail + ")"));
        // The members keep their initial values: no channels, no entries and next id 1.
        return;
    }
    channels_ = std::move(channels);
    entries_ = std::move(entries);
    nextId_ = int(nextId);
}

// A failed write is only logged. The schedule in memory stays as it is, and the next save that
// works writes all of it.
void StoredNotifications::Save() const {
    if (!store_) return;
    json root{{"version", kFormatVersion},
              {"nextId", nextId_},
              {"channels", json::array()},
              {"notifications", json::array()}};
    for (const auto& c : channels_) root["channels"].push_back(WriteChannel(c));
    for (const auto& e : entries_) root["notifications"].push_back(WriteEntry(e));
    // Titles come from the game's data; replacing invalid UTF-8 keeps dump() from throwing on them.
    StoreResult written = store_->Write(root.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
    if (!written.ok) Log::Warning("notifications: cannot save the schedule: " + written.detail);
}

// Brings the entries up to the clock and tells whether they need saving. It neither adds nor
// removes any, so a pointer from Find stays valid across it.
bool StoredNotifications::DeliverDue() {
    NotificationTime now = std::chrono::floor<seconds>(clock_());
    bool changed = false;
    for (auto& e : entries_) {
        LocalNotification& n = e.notification;
        // A fire time equal to now counts as due.
        if (n.fireTime > now) continue;
        if (n.repeatInterval.count() == 0) {
            // A delivered one-off stays in the list with its past time and comes by here on each
            // call; only the first time is a change, or every call would cause a write.
            if (!e.delivered) changed = true;
            e.delivered = true;
            continue;
        }
        // Shown once for however many times it was due while nobody looked, then on to the next time.
        auto missed = (now - n.fireTime) / n.repeatInterval + 1;
        // With fire time 100, interval 60 and now 250, missed is 150 / 60 + 1 = 3 and the next
        // time is 280. The + 1 always takes it past now, even when it was due exactly now.
        n.fireTime += missed * n.repeatInterval;
        e.delivered = true;
        changed = true;
    }
    return changed;
}

bool StoredNotifications::HasChannel(std::string_view id) const {
    return std::any_of(channels_.begin(), channels_.end(), [&](const NotificationChannel& c) { return c.id == id; });
}

// The pointer is good only until an entry is added or erased.
StoredNotifications::Entry* StoredNotifications::Find(int id) {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

// Gives out ids from 1 to INT_MAX, then starts again at 1, and steps over those still in the list:
// with nextId_ 5 while 5 and 6 are in use, it returns 7 and leaves 8. Ids are never 0, which
// Schedule returns for a refusal.
int StoredNotifications::TakeId() {
    int id = nextId_;
    while (id <= 0 || Find(id)) id = (id <= 0 || id == INT_MAX) ? 1 : id + 1;
    nextId_ = id == INT_MAX ? 1 : id + 1;
    return id;
}

void StoredNotifications::RegisterChannel(const NotificationChannel& channel) {
    bool changed = DeliverDue();
    // Channels are matched by id alone; registering an identical one again at each launch causes
    // no write by itself.
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it == channels_.end()) {
        channels_.push_back(channel);
        changed = true;
    } else if (!(*it == channel)) {
        *it = channel;
        changed = true;
    }
    if (changed) Save();
}

int StoredNotifications::Schedule(const LocalNotification& notification, std::string_view channelId) {
    DeliverDue();
    if (!HasChannel(channelId)) {
        Log::Warning("notifications: no channel \"" + std::string(channelId) + "\" is registered; not scheduled");
        return 0;
    }
    if (!CheckKeepable(Normalised(notification), "scheduled")) return 0;
    // Comes after the checks, so a refused request never costs a kept notification. The first
    // entry goes even if it is still waiting for its time.
    if (entries_.size() >= kMaxKept) {
        Log::Warning("notifications: " + std::to_string(kMaxKept) + " already kept; dropped the oldest (id " +
                     std::to_string(entries_.front().id) + ")");
        entries_.erase(entries_.begin());
    }
    int id = TakeId();
    entries_.push_back({id, std::string(channelId), Normalised(notification), false});
    DeliverDue();  // a time already past is shown at once
    // Needed in any case, since the new entry and the advanced next id must both be stored.
    Save();
    return id;
}

NotificationStatus StoredNotifications::Status(int id) {
    if (DeliverDue()) Save();
    const Entry* e = Find(id);
    if (!e) return NotificationStatus::Unknown;
    // A repeating notification that has been shown answers Delivered, though its next time is
    // already set, until RemoveAllShown clears the mark.
    return e->delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

bool StoredNotifications::Replace(int id, const LocalNotification& notification, std::string_view channelId) {
    // Remembered apart from the outcome, so deliveries made here are saved even if the replacement
    // is refused.
    bool changed = DeliverDue();
    Entry* e = Find(id);
    bool ok = false;
    if (!e)
        Log::Warning("notifications: no notification " + std::to_string(id) + " to replace");
    else if (!HasChannel(channelId))
        Log::Warning("notifications: no channel \"" + std::string(channelId) + "\" is registered; not replaced");
    else
        ok = CheckKeepable(Normalised(notification), "replaced");
    if (ok) {
        e->channelId = std::string(channelId);
        e->notification = Normalised(notification);
        // Cleared so that the new time is judged afresh: a future one waits, and a past one is
        // marked again by the DeliverDue call below.
        e->delivered = false;
        DeliverDue();
        changed = true;
    }
    if (changed) Save();
    return ok;
}

void StoredNotifications::Cancel(int id) {
    bool changed = DeliverDue();
    // The |= keeps an earlier true from DeliverDue. An unknown id removes nothing and causes no
    // write of its own.
    changed |= std::erase_if(entries_, [&](const Entry& e) { return e.id == id; }) > 0;
    if (changed) Save();
}

void StoredNotifications::RemoveAllShown() {
    bool changed = DeliverDue();
    // A shown one-off is gone once cleared; a repeating one stays scheduled for its next time.
    changed |= std::erase_if(entries_, [](const Entry& e) {
                   return e.delivered && e.notification.repeatInterval.count() == 0;
               }) > 0;
    // Runs after the erase, which needs the delivered marks to pick out the one-offs; what is
    // still marked here repeats, and it goes back to Scheduled.
    for (auto& e : entries_) {
        if (!e.delivered) continue;
        e.delivered = false;
        changed = true;
    }
    if (changed) Save();
}

}  // namespace engine

#include "platform/backend/web/WebNotifications.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/Log.h"
#include "platform/backend/web/LocalStorageBackend.h"
#include "platform/services/JsonLineLog.h"

namespace engine {
namespace {

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return bool(in);
}

bool WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

}  // namespace

WebNotifications::WebNotifications(std::shared_ptr<WebStorage> storage, std::filesystem::path file,
                                   StoredNotifications::Clock clock, std::string key)
    : storage_(std::move(storage)), key_(std::move(key)), file_(std::move(file)) {
    Restore();
    inner_ = std::make_unique<StoredNotifications>(file_, std::move(clock));
    KeepDamaged();
    Mirror();
}

void WebNotifications::Restore() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::remove(file_, ec);  // only what localStorage holds counts
    StoreRead read = storage_->Get(key_);
    if (read.kind == StoreRead::Kind::kFailed) {
        Log::Warning("notifications: cannot read localStorage \"" + key_ + "\" (" + read.error +
                     "); the schedule starts empty");
        return;
    }
    if (read.kind == StoreRead::Kind::kMissing) return;
    mirrored_ = read.text;
    if (!WriteWholeFile(file_, read.text))
        Log::Warning("notifications: cannot restore the schedule into " + file_.string());
}

void WebNotifications::KeepDamaged() {
    const std::filesystem::path& damaged = inner_->KeptAside();
    std::string text;
    if (damaged.empty()) return;
    if (!ReadWholeFile(damaged, text)) return;
    std::error_code ec;
    std::filesystem::remove(damaged, ec);

    const std::string aside = FreeStorageKey(*storage_, key_ + ".damaged-" + UtcTimestamp());
    StoreResult kept = aside.empty() ? StoreResult{false, "no free key"} : storage_->Set(aside, text);
    if (!kept.ok) {
        // Leave the damaged text under its key rather than lose it; the next change replaces it.
        Log::Warning("notifications: cannot keep the damaged schedule aside: " + kept.detail);
        return;
    }
    Log::Info("notifications: the damaged schedule was kept as localStorage \"" + aside + "\"");
    // Otherwise every later visit would find the same damaged text and keep yet another copy.
    if (storage_->Remove(key_).ok) mirrored_.clear();
}

void WebNotifications::Mirror() {
    std::string text;
    if (!ReadWholeFile(file_, text) || text == mirrored_) return;
    StoreResult written = storage_->Set(key_, text);
    if (!written.ok) {
        if (!warned_) Log::Warning("notifications: cannot keep the schedule in localStorage: " + written.detail);
        warned_ = true;
        return;
    }
    warned_ = false;
    mirrored_ = std::move(text);
}

void WebNotifications::RegisterChannel(const NotificationChannel& channel) {
    inner_->RegisterChannel(channel);
    Mirror();
}

int WebNotifications::Schedule(const LocalNotification& notification, std::string_view channelId) {
    const int id = inner_->Schedule(notification, channelId);
    Mirror();
    return id;
}

NotificationStatus WebNotifications::Status(int id) {
    const NotificationStatus status = inner_->Status(id);  // may deliver what came due
    Mirror();
    return status;
}

bool WebNotifications::Replace(int id, const LocalNotification& notification, std::string_view channelId) {
    const bool replaced = inner_->Replace(id, notification, channelId);
    Mirror();
    return replaced;
}

void WebNotifications::Cancel(int id) {
    inner_->Cancel(id);
    Mirror();
}

void WebNotifications::RemoveAllShown() {
    inner_->RemoveAllShown();
    Mirror();
}

}  // namespace engine

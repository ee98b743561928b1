#pragma once
// The web build's local notifications. A page cannot post reminders while it is closed, but the game's
// schedule must still behave as on a phone across visits (a reminder set yesterday is delivered today, a
// channel registered once stays), so the web keeps the desktop's stored schedule, with its text in
// localStorage instead of a file: read at start-up, written after every change, a damaged one kept aside
// under "<key>.damaged-<UTC time>" while the game starts with an empty schedule.
#include <memory>
#include <string>

#include "platform/backend/web/WebStorage.h"
#include "platform/services/StoredNotifications.h"

namespace engine {

inline constexpr const char* kNotificationsStorageKey = "vantorro.notifications";

std::unique_ptr<StoredNotifications> MakeWebNotifications(std::shared_ptr<WebStorage> storage,
                                                          StoredNotifications::Clock clock = {},
                                                          std::string key = kNotificationsStorageKey);

}  // namespace engine

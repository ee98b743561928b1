/*
 * Builds the notification schedule over a LocalStorageBackend, moving the storage handle and key
 * into that backend and then the backend and clock into the returned StoredNotifications.
 */
#include "platform/backend/web/WebNotifications.h"

#include <utility>

#include "platform/backend/web/LocalStorageBackend.h"

namespace engine {

std::unique_ptr<StoredNotifications> MakeWebNotifications(std::shared_ptr<WebStorage> storage,
                                                          StoredNotifications::Clock clock, std::string key) {
    auto store = std::make_unique<LocalStorageBackend>(std::move(storage), std::move(key));
    return std::make_unique<StoredNotifications>(std::move(store), std::move(clock));
}

}  // namespace engine

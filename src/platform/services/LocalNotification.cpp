/*
 * Maps a notification status to a fixed text that lives as long as the program.
 */
#include "platform/services/LocalNotification.h"

namespace engine {

const char* NotificationStatusName(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unavailable: return "Unavailable";
        case NotificationStatus::Unknown: return "Unknown";
        case NotificationStatus::Scheduled: return "Scheduled";
        case NotificationStatus::Delivered: return "Delivered";
    }
    // Reached only by a value outside the four listed ones.
    return "?";
}

}  // namespace engine

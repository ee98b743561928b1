#pragma once
// The reminder: every app start schedules one local notification one day ahead, repeating every
// `repeatDays` days, with a title and a text picked at random from the designer's lists, on the game's
// channel "0". One scheduler lives for the whole app run; the copy in a reloaded scene removes itself.
#include <string>
#include <vector>

#include "platform/PersistentSingleton.h"
#include "platform/services/LocalNotification.h"

class AndroidNotifications : public engine::PersistentSingleton<AndroidNotifications> {
public:
    static constexpr const char* kChannelId = "0";

    int repeatDays = 2;                       // days between repeats (scene-set)
    std::vector<std::string> titleVariations; // scene-set, not empty
    std::vector<std::string> textVariations;  // scene-set, not empty

    void Start() override;

    // The game's channel and one reminder as it is scheduled now (title and text drawn at random).
    static engine::NotificationChannel Channel();
    engine::LocalNotification BuildReminder() const;

private:
    void ScheduleReminder();
};

#pragma once
// The settings window. So far only what every scene start needs of it: the stored vibration choice is
// applied (a player who switched vibration off feels nothing in any later level or run of the app). The
// window itself, its two switches and the sound choice come with the settings window's own work.
#include <string_view>

#include "platform/Component.h"

class SettingsHolder : public engine::Component {
public:
    static constexpr std::string_view vibrationSaveID = "vibrationSaveID";  // preference key: 1 = off, else on

    bool isVibrateOff = false;  // the vibration switch as stored

    // Reads the stored switch (default on). Off switches the game's vibration off; on writes nothing and
    // leaves the switch as it is.
    void Start() override;
};

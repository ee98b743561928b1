#include "ui/SettingsHolder.h"

#include "audio/Vibration.h"
#include "platform/storage/Preferences.h"

void SettingsHolder::Start() {
    isVibrateOff = engine::Preferences::GetInt(vibrationSaveID, 0) == 1;
    if (isVibrateOff) Vibration::DisableVibrate();
}

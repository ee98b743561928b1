/*
 * A static flag gates the device call, and enabling raises it before its own buzz, which would
 * otherwise be dropped.
 */
#include "audio/Vibration.h"

#include "platform/services/Services.h"

void Vibration::Vibrate(int64_t milliseconds) {
    if (canVibrate) engine::Services::Vibrator().Vibrate(milliseconds);
}

void Vibration::EnableVibrate() {
    canVibrate = true;
    Vibrate(20);
}

void Vibration::DisableVibrate() { canVibrate = false; }

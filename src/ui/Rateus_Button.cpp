#include "ui/Rateus_Button.h"

#include "audio/Vibration.h"
#include "platform/services/Services.h"

void Rateus_Button::OnButtonPressed() {
    Vibration::Vibrate(35);
    // The opener refuses anything but http and https (and logs it).
    engine::Services::AddressOpener().Open(androidUrl);
}

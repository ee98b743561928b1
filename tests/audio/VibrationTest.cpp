// The game's vibration switch over the device's vibrator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/Vibration.h"
#include "platform/Harness.h"
#include "support/services/FakeServices.h"

namespace {

using Calls = std::vector<std::string>;

// Switches vibration on, off and on again and reads the fake device's calls at each stage. That
// list is never cleared, so each expectation repeats the earlier calls.
TEST(Vibration, BuzzesWhileOnConfirmsSwitchingOnAndStaysSilentWhileOff) {
    testing_support::TestWorld world;
    engine::FakeServices services;
    Vibration::canVibrate = true;

    Vibration::Vibrate(65);
    EXPECT_EQ(services.vibrator.Calls(), Calls{"Vibrate(65)"});

    Vibration::DisableVibrate();
    Vibration::Vibrate(100);
    // Switching off twice must stay silent too, so the list still holds one call.
    Vibration::DisableVibrate();
    EXPECT_EQ(services.vibrator.Calls(), Calls{"Vibrate(65)"});

    Vibration::EnableVibrate();  // the confirmation buzz
    Vibration::Vibrate(30);
    EXPECT_EQ(services.vibrator.Calls(), (Calls{"Vibrate(65)", "Vibrate(20)", "Vibrate(30)"}));
}

}  // namespace

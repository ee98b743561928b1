// The settings window's stored vibration choice, applied at the scene start.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/Vibration.h"
#include "platform/Harness.h"
#include "support/services/FakeServices.h"
#include "platform/storage/Preferences.h"
#include "ui/SettingsHolder.h"

namespace {

TEST(SettingsHolder, AStoredOneSwitchesVibrationOffAnythingElseLeavesItOnAndNothingIsWritten) {
    struct Case {
        std::optional<int> stored;  // none: a fresh install
        bool off;
    };
    for (const Case c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "no key");
        testing_support::TestWorld world;
        engine::FakeServices services;
        Vibration::canVibrate = true;
        if (c.stored) engine::Preferences::SetInt(SettingsHolder::vibrationSaveID, *c.stored);

        SettingsHolder& settings = world.Create("Settings").AddComponent<SettingsHolder>();
        world.Step();  // the start step
        EXPECT_EQ(settings.isVibrateOff, c.off);
        EXPECT_EQ(Vibration::canVibrate, !c.off);
        EXPECT_EQ(engine::Preferences::HasKey(SettingsHolder::vibrationSaveID), c.stored.has_value());
        Vibration::Vibrate(50);  // the Start button's buzz; the switch itself never buzzes
        EXPECT_EQ(services.vibrator.Calls(), c.off ? std::vector<std::string>{} : std::vector<std::string>{"Vibrate(50)"});
    }
    Vibration::canVibrate = true;
}

}  // namespace

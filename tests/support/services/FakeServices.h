#pragma once
// For tests: installs a recording fake for every outside service while it lives, and puts the local
// implementations back when it goes.
//
//   FakeServices services;
//   ... run the game ...
//   EXPECT_EQ(services.vibrator.Calls(), (std::vector<std::string>{"Vibrate(50)"}));
#include "support/services/FakeAddressOpener.h"
#include "support/services/FakeAds.h"
#include "support/services/FakeAnalytics.h"
#include "support/services/FakeNotifications.h"
#include "support/services/FakePublisherKit.h"
#include "support/services/FakeShareSheet.h"
#include "support/services/FakeVibrator.h"

namespace engine {

class FakeServices {
public:
    FakeServices();
    ~FakeServices();
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    // Owned by Services while this lives.
    FakeAds& ads;
    FakeAnalytics& analytics;
    FakePublisherKit& publisherKit;
    FakeShareSheet& shareSheet;
    FakeAddressOpener& addressOpener;
    FakeVibrator& vibrator;
    FakeNotifications& notifications;
};

}  // namespace engine

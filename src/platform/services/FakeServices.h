#pragma once
// For tests: installs a recording fake for every outside service while it lives, and puts the local
// implementations back when it goes.
//
//   FakeServices services;
//   ... run the game ...
//   EXPECT_EQ(services.vibrator.Calls(), (std::vector<std::string>{"Vibrate(50)"}));
#include "platform/services/FakeAddressOpener.h"
#include "platform/services/FakeAds.h"
#include "platform/services/FakeAnalytics.h"
#include "platform/services/FakeNotifications.h"
#include "platform/services/FakePublisherKit.h"
#include "platform/services/FakeShareSheet.h"
#include "platform/services/FakeVibrator.h"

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

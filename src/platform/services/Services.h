#pragma once
// Where the game finds its outside services. Each starts as its local implementation (house ads, local
// logs, the stored notification schedule...) on first use; the app may install platform ones at
// start-up and tests install fakes. Main thread only. Ask for the service at each use: a reference kept
// across frames dangles once the service is replaced.
//
//   Services::Vibrator().Vibrate(30);
//   Services::Ads().Show(AdFormat::Rewarded, unitId);
#include <memory>

#include "platform/services/IAddressOpener.h"
#include "platform/services/IAds.h"
#include "platform/services/IAnalytics.h"
#include "platform/services/ILocalNotifications.h"
#include "platform/services/IPublisherKit.h"
#include "platform/services/IShareSheet.h"
#include "platform/services/IVibrator.h"

namespace engine {

class Services {
public:
    static IAds& Ads();
    static IAnalytics& Analytics();
    static IPublisherKit& PublisherKit();
    static IShareSheet& ShareSheet();
    static IAddressOpener& AddressOpener();
    static IVibrator& Vibrator();
    static ILocalNotifications& Notifications();

    // Install a service; nullptr goes back to the local implementation (made afresh on next use). The
    // replaced service is destroyed, and with it every listener subscribed to it.
    static void SetAds(std::unique_ptr<IAds> ads);
    static void SetAnalytics(std::unique_ptr<IAnalytics> analytics);
    static void SetPublisherKit(std::unique_ptr<IPublisherKit> publisherKit);
    static void SetShareSheet(std::unique_ptr<IShareSheet> shareSheet);
    static void SetAddressOpener(std::unique_ptr<IAddressOpener> opener);
    static void SetVibrator(std::unique_ptr<IVibrator> vibrator);
    static void SetNotifications(std::unique_ptr<ILocalNotifications> notifications);

    static void ResetAll();  // every service back to its local implementation
};

}  // namespace engine

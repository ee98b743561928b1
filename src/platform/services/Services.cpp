/*
 * Holds one owning slot per service and fills an empty one with its local implementation when that
 * service is asked for. The getters and setters work on the same static set of slots, so an
 * installed service is what the next getter call returns. There is no locking.
 */
#include "platform/services/Services.h"

#include "platform/services/DesktopAddressOpener.h"
#include "platform/services/HouseAds.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalPublisherKit.h"
#include "platform/services/LocalShareSheet.h"
#include "platform/services/LocalVibrator.h"
#include "platform/services/StoredNotifications.h"

namespace engine {
namespace {
struct Installed {
    std::unique_ptr<IAds> ads;
    std::unique_ptr<IAnalytics> analytics;
    std::unique_ptr<IPublisherKit> publisherKit;
    std::unique_ptr<IShareSheet> shareSheet;
    std::unique_ptr<IAddressOpener> addressOpener;
    std::unique_ptr<IVibrator> vibrator;
    std::unique_ptr<ILocalNotifications> notifications;
};

Installed& Slots() {
    // Built at the first call, so it is ready even if another static object's constructor asks for
    // a service.
    static Installed installed;
    return installed;
}

// The local implementation is made on first use, so that it reads the data directory the app has set.
template <typename Local, typename Interface>
Interface& Get(std::unique_ptr<Interface>& slot) {
    // Local must be constructible without arguments; an installed service leaves the slot full, so
    // no local one is made.
    if (!slot) slot = std::make_unique<Local>();
    return *slot;
}
}  // namespace

IAds& Services::Ads() { return Get<HouseAds>(Slots().ads); }
IAnalytics& Services::Analytics() { return Get<LocalAnalytics>(Slots().analytics); }
IPublisherKit& Services::PublisherKit() { return Get<LocalPublisherKit>(Slots().publisherKit); }
IShareSheet& Services::ShareSheet() { return Get<LocalShareSheet>(Slots().shareSheet); }
IAddressOpener& Services::AddressOpener() { return Get<DesktopAddressOpener>(Slots().addressOpener); }
IVibrator& Services::Vibrator() { return Get<LocalVibrator>(Slots().vibrator); }
ILocalNotifications& Services::Notifications() {
#if defined(__EMSCRIPTEN__)
    // A web page has no files: its program installs a schedule kept in localStorage; until then, one in memory.
    auto& slot = Slots().notifications;
    // The typed null pointer picks the constructor that takes a store; without an argument the one
    // that takes a file path would run.
    if (!slot) slot = std::make_unique<StoredNotifications>(std::unique_ptr<StoreBackend>());
    return *slot;
#else
    return Get<StoredNotifications>(Slots().notifications);
#endif
}

// The slot takes the new pointer before the old service is destroyed, so a getter called from the
// old one's destructor no longer returns it.
void Services::SetAds(std::unique_ptr<IAds> ads) { Slots().ads = std::move(ads); }
void Services::SetAnalytics(std::unique_ptr<IAnalytics> analytics) { Slots().analytics = std::move(analytics); }
void Services::SetPublisherKit(std::unique_ptr<IPublisherKit> publisherKit) {
    Slots().publisherKit = std::move(publisherKit);
}
void Services::SetShareSheet(std::unique_ptr<IShareSheet> shareSheet) { Slots().shareSheet = std::move(shareSheet); }
void Services::SetAddressOpener(std::unique_ptr<IAddressOpener> opener) { Slots().addressOpener = std::move(opener); }
void Services::SetVibrator(std::unique_ptr<IVibrator> vibrator) { Slots().vibrator = std::move(vibrator); }
void Services::SetNotifications(std::unique_ptr<ILocalNotifications> notifications) {
    Slots().notifications = std::move(notifications);
}

// Assigning an empty set destroys the held services slot by slot; the static object itself stays,
// ready to be filled again.
void Services::ResetAll() { Slots() = Installed{}; }

}  // namespace engine

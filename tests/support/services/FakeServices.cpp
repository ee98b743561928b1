/*
 * Puts a recording fake behind each of seven service interfaces on construction and resets them
 * all on destruction. Services owns the fakes, so the public references are only for use while
 * this object lives.
 */
#include "support/services/FakeServices.h"

#include <memory>

#include "platform/services/Services.h"

namespace engine {
namespace {
// Installs a fresh fake through `set` and returns it; Services owns it from then on.
template <typename Fake, typename Interface>
Fake& Install(void (*set)(std::unique_ptr<Interface>)) {
    auto fake = std::make_unique<Fake>();
    // Taken before the move, which leaves fake null; the heap object itself stays put, so the
    // reference holds.
    Fake& ref = *fake;
    set(std::move(fake));
    return ref;
}
}  // namespace

FakeServices::FakeServices()
    : ads(Install<FakeAds, IAds>(&Services::SetAds)),
      analytics(Install<FakeAnalytics, IAnalytics>(&Services::SetAnalytics)),
      publisherKit(Install<FakePublisherKit, IPublisherKit>(&Services::SetPublisherKit)),
      shareSheet(Install<FakeShareSheet, IShareSheet>(&Services::SetShareSheet)),
      addressOpener(Install<FakeAddressOpener, IAddressOpener>(&Services::SetAddressOpener)),
      vibrator(Install<FakeVibrator, IVibrator>(&Services::SetVibrator)),
      notifications(Install<FakeNotifications, ILocalNotifications>(&Services::SetNotifications)) {}

FakeServices::~FakeServices() { Services::ResetAll(); }

}  // namespace engine

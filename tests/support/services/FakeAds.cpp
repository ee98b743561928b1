/*
 * Plays the ad service by writing each service call into the record and doing almost nothing else.
 * Loading or showing an ad triggers no notification: a test makes the call through the game, then
 * plays the service's answer with a Deliver function, which passes an AdInfo to the listeners. The
 * set of ready format and unit pairs links the two sides, as deliveries and SetReady change it,
 * Show takes from it and IsReady reads it.
 */
#include "support/services/FakeAds.h"

#include <cstdio>

namespace engine {
namespace {
std::string Args(AdFormat format, std::string_view unitId) {
    return std::string(AdFormatName(format)) + ", " + std::string(unitId);
}

// Each channel is clamped, scaled and rounded to the nearest byte: 0.5 gives 127.5 + 0.5 = 128,
// written 80. The clamp keeps every channel at two digits, so the text always fits the buffer.
std::string Hex(Color c) {
    auto byte = [](float v) { return unsigned(Clamp01(v) * 255.0f + 0.5f); };
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}
}  // namespace

AdInfo FakeAds::Info(AdFormat format, std::string_view unitId, double revenue) {
    return AdInfo{format, std::string(unitId), "fake", revenue};
}

void FakeAds::SetSdkKey(std::string_view key) {
    sdkKey_ = std::string(key);
    Record("SetSdkKey()");
}

// Only recorded: IsInitialized stays false until DeliverInitialized.
void FakeAds::Initialize() { Record("Initialize()"); }
void FakeAds::OpenMediationDebugger() { Record("OpenMediationDebugger()"); }

void FakeAds::Load(AdFormat format, std::string_view unitId) { Record("Load(" + Args(format, unitId) + ")"); }

// Recorded although it is a query, so each readiness check a caller makes appears in the expected
// calls.
bool FakeAds::IsReady(AdFormat format, std::string_view unitId) const {
    Record("IsReady(" + Args(format, unitId) + ")");
    return ready_.count({format, std::string(unitId)}) > 0;
}

void FakeAds::Show(AdFormat format, std::string_view unitId) {
    Record("Show(" + Args(format, unitId) + ")");
    // A loaded ad is good for one showing, so the next needs another DeliverLoaded or SetReady.
    // Showing a unit that is not ready is recorded just the same.
    ready_.erase({format, std::string(unitId)});
}

void FakeAds::CreateView(AdFormat format, std::string_view unitId, AdPosition position) {
    Record("CreateView(" + Args(format, unitId) + ", " + AdPositionName(position) + ")");
}

void FakeAds::SetViewBackground(std::string_view unitId, Color colour) {
    Record("SetViewBackground(" + std::string(unitId) + ", " + Hex(colour) + ")");
}

void FakeAds::ShowView(std::string_view unitId) { Record("ShowView(" + std::string(unitId) + ")"); }
void FakeAds::HideView(std::string_view unitId) { Record("HideView(" + std::string(unitId) + ")"); }
void FakeAds::DestroyView(std::string_view unitId) { Record("DestroyView(" + std::string(unitId) + ")"); }

AdSubscription FakeAds::SubscribeInitialized(std::function<void()> onInitialized) {
    Record("SubscribeInitialized()");
    return listeners_.AddInitialized(std::move(onInitialized));
}

AdSubscription FakeAds::Subscribe(AdFormat format, AdListener listener) {
    Record(std::string("Subscribe(") + AdFormatName(format) + ")");
    return listeners_.Add(format, std::move(listener));
}

// The id alone is enough, because both kinds of subscription live in the same listener list.
void FakeAds::Unsubscribe(AdSubscription subscription) {
    Record("Unsubscribe(" + std::to_string(subscription) + ")");
    listeners_.Remove(subscription);
}

void FakeAds::SetReady(AdFormat format, std::string_view unitId, bool ready) {
    if (ready)
        ready_.insert({format, std::string(unitId)});
    else
        ready_.erase({format, std::string(unitId)});
}

void FakeAds::DeliverInitialized() {
    // Set before the listeners run, so one that asks IsInitialized from its callback gets true.
    initialized_ = true;
    listeners_.NotifyInitialized();
}

void FakeAds::DeliverLoaded(AdFormat format, std::string_view unitId) {
    // Marked ready first, so a listener may check and show the ad from inside its callback.
    SetReady(format, unitId, true);
    listeners_.NotifyLoaded(Info(format, unitId));
}

void FakeAds::DeliverLoadFailed(AdFormat format, std::string_view unitId, AdErrorCode code) {
    // Cleared before the listeners hear of it, so a retry from the callback sees the unit as not
    // ready.
    SetReady(format, unitId, false);
    listeners_.NotifyLoadFailed(Info(format, unitId), code);
}

// Leaves readiness alone; after a Show the unit is already out of the ready set.
void FakeAds::DeliverDisplayFailed(AdFormat format, std::string_view unitId, AdErrorCode code) {
    listeners_.NotifyDisplayFailed(Info(format, unitId), code);
}

void FakeAds::DeliverDisplayed(AdFormat format, std::string_view unitId) {
    listeners_.NotifyDisplayed(Info(format, unitId));
}

void FakeAds::DeliverClicked(AdFormat format, std::string_view unitId) {
    listeners_.NotifyClicked(Info(format, unitId));
}

void FakeAds::DeliverHidden(AdFormat format, std::string_view unitId) { listeners_.NotifyHidden(Info(format, unitId)); }

void FakeAds::DeliverRewardReceived(AdFormat format, std::string_view unitId, AdReward reward) {
    listeners_.NotifyRewardReceived(Info(format, unitId), reward);
}

void FakeAds::DeliverRevenuePaid(AdFormat format, std::string_view unitId, double revenue) {
    listeners_.NotifyRevenuePaid(Info(format, unitId, revenue));
}

}  // namespace engine

#pragma once
// The ad service for tests: records every call and delivers each notification only when the test says
// so (call the Deliver* functions between frames, where the real service would deliver them).
//
// Recorded lines: "SetSdkKey()" (the key itself is kept out of the record: read SdkKey()),
// "Initialize()", "OpenMediationDebugger()", "Load(Interstitial, unit)", "IsReady(Rewarded, unit)",
// "Show(Rewarded, unit)", "CreateView(Banner, unit, BottomCenter)", "SetViewBackground(unit, #FFFFFFFF)"
// (RRGGBBAA), "ShowView(unit)", "HideView(unit)", "DestroyView(unit)", "SubscribeInitialized()",
// "Subscribe(Interstitial)", "Unsubscribe(3)".
#include <set>
#include <string>
#include <utility>

#include "platform/services/AdListenerList.h"
#include "platform/services/IAds.h"
#include "support/services/RecordingFake.h"

namespace engine {

class FakeAds final : public IAds, public RecordingFake {
public:
    void SetSdkKey(std::string_view key) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void OpenMediationDebugger() override;

    void Load(AdFormat format, std::string_view unitId) override;
    // True after DeliverLoaded until the unit is shown or a load fails (or as SetReady says).
    bool IsReady(AdFormat format, std::string_view unitId) const override;
    void Show(AdFormat format, std::string_view unitId) override;

    void CreateView(AdFormat format, std::string_view unitId, AdPosition position) override;
    void SetViewBackground(std::string_view unitId, Color colour) override;
    void ShowView(std::string_view unitId) override;
    void HideView(std::string_view unitId) override;
    void DestroyView(std::string_view unitId) override;

    AdSubscription SubscribeInitialized(std::function<void()> onInitialized) override;
    AdSubscription Subscribe(AdFormat format, AdListener listener) override;
    void Unsubscribe(AdSubscription subscription) override;

    // Test controls.
    const std::string& SdkKey() const { return sdkKey_; }
    void SetReady(AdFormat format, std::string_view unitId, bool ready);
    int SubscriberCount(AdFormat format) const { return listeners_.Count(format); }
    int InitializedSubscriberCount() const { return listeners_.CountInitialized(); }

    // Notifications, delivered at once to the subscribed listeners.
    void DeliverInitialized();  // also makes IsInitialized true
    void DeliverLoaded(AdFormat format, std::string_view unitId);
    void DeliverLoadFailed(AdFormat format, std::string_view unitId, AdErrorCode code);
    void DeliverDisplayFailed(AdFormat format, std::string_view unitId, AdErrorCode code);
    void DeliverDisplayed(AdFormat format, std::string_view unitId);
    void DeliverClicked(AdFormat format, std::string_view unitId);
    void DeliverHidden(AdFormat format, std::string_view unitId);
    void DeliverRewardReceived(AdFormat format, std::string_view unitId, AdReward reward = {"coins", 1});
    void DeliverRevenuePaid(AdFormat format, std::string_view unitId, double revenue = 0.01);

private:
    static AdInfo Info(AdFormat format, std::string_view unitId, double revenue = 0);

    AdListenerList listeners_;
    std::string sdkKey_;
    bool initialized_ = false;
    std::set<std::pair<AdFormat, std::string>> ready_;
};

}  // namespace engine

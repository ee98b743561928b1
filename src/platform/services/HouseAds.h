#pragma once
// The local ad service: house ads that the game draws itself (a banner strip, full-screen interstitials
// and rewarded ads with a countdown), for desktop play and the simulator. Loads succeed after a short
// delay; what happens on screen is up to the game's house-ad UI, which reads Showing() and Views() and
// ends a full-screen ad with CloseShowing / CloseShowingRewarded.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdListenerList.h"
#include "platform/services/IAds.h"

namespace engine {

struct HouseAdsSettings {
    double initializeSeconds = 0.25;      // real seconds from Initialize to the initialised notification
    double loadSeconds = 1.0;             // real seconds from Load / CreateView to the loaded notification
    double rewardedCountdownSeconds = 5;  // how long a rewarded house ad plays before it pays
};

// The full-screen house ad on screen.
struct HouseAdShowing {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId{};
    double countdownSeconds = 0;  // rewarded kinds: seconds to watch before the reward; interstitial: 0
};

// A banner or medium rectangle the game's UI draws while `loaded && visible`.
struct HouseAdView {
    AdFormat format = AdFormat::Banner;
    std::string unitId{};
    AdPosition position = AdPosition::BottomCenter;
    Color background = Colors::kClear;
    bool visible = false;
    bool loaded = false;
};

class HouseAds final : public IAds {
public:
    explicit HouseAds(HouseAdsSettings settings = {});
    ~HouseAds() override;

    void SetSdkKey(std::string_view key) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void OpenMediationDebugger() override;  // logs the state of every unit and view

    void Load(AdFormat format, std::string_view unitId) override;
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

    // For the house-ad UI.
    const std::optional<HouseAdShowing>& Showing() const { return showing_; }  // empty: nothing on screen
    void CloseShowing();                                                       // closed without a reward: hidden
    void CloseShowingRewarded();  // watched to the end: reward received (rewarded kinds), then hidden
    void ClickShowing();          // the player tapped the ad: clicked
    const std::vector<HouseAdView>& Views() const { return views_; }  // in creation order
    const HouseAdView* View(std::string_view unitId) const;           // nullptr when not created
    void ClickView(std::string_view unitId);                          // clicked, when loaded and visible
    const HouseAdsSettings& Settings() const { return settings_; }

private:
    enum class UnitState { Empty, Loading, Ready };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Empty;
        int ticket = 0;  // the latest load; an answer for an older one is ignored
    };

    // Runs fn on the main thread after `delay` real seconds, unless this service is gone by then.
    void Post(std::function<void()> fn, double delay = 0);
    HouseAdView* FindView(std::string_view unitId);
    static AdInfo Info(AdFormat format, std::string_view unitId);

    HouseAdsSettings settings_;
    AdListenerList listeners_;
    bool initialized_ = false;
    int initializeTicket_ = 0;
    std::map<std::string, Unit, std::less<>> units_;
    std::optional<HouseAdShowing> showing_;
    std::vector<HouseAdView> views_;
    // The latest creation of each view, so a load that was posted before Destroy + Create is ignored.
    std::map<std::string, int, std::less<>> viewTickets_;
    int nextTicket_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine

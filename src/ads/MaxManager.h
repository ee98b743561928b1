#pragma once
// The game's one contact with the ad service; it lives for the whole run of the app, so the service is
// initialised once and the loaded ads outlive each level's reload. It keeps one interstitial and one
// rewarded ad loaded at all times (reloaded after every show, failed loads retried after 2, 4, 8 … 64 s,
// each placement on its own count), shows the banner at the bottom of the screen once, and turns a
// granted rewarded view into the win panel's double-coins reward.
//
// The rewarded interstitial and the medium rectangle have their unit ids and handlers but are not set up
// at start-up: until SetUpRewardedInterstitial / SetUpMRec run, ShowRewardedInterstitialAd finds no ad.
#include <string>

#include "ads/RewardType.h"
#include "platform/Engine.h"
#include "platform/services/AdTypes.h"

namespace engine {
class Button;
class IAds;
}

class MaxManager : public engine::Component {
public:
    static inline engine::Ref<MaxManager> ins;

    static constexpr int kMaxBackoffPower = 6;  // retry delays double up to 2^6 = 64 s

    // All scene-set. The key is the ad service's account key: a secret, never shown or logged.
    std::string sdkKey;
    std::string Android_banner, Android_Inter, Android_rewarded;
    std::string Android_rewardedInter, Android_MRec;  // empty unless the scene sets them
    // An iOS build's units; the phone build here reads the Android ones throughout.
    std::string IOS_banner, IOS_Inter, IOS_rewarded;
    std::string IOS_rewardedInter, IOS_MRec;
    engine::Ref<engine::Button> mediationDebuggerButton;  // may be empty: opens the service's debugger

    int interstitialRetryAttempt = 0;  // consecutive failed loads, per placement
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;
    RewardType rewardType = RewardType::addCoins;  // what the rewarded view on screen pays for

    // Registers and survives scene loads; a later duplicate destroys its own scene object and takes no part.
    void Awake() override;
    // Binds the debugger button, then initialises the ad service with the key (once per app run).
    void Start() override;
    void OnDestroy() override;  // drops the service's listeners

    // Each shows its ad when the service has one ready; otherwise one log line and nothing else (the
    // caller is not told, no load is started).
    void ShowInterstitial();
    void ShowRewardedAd(RewardType reward);  // also remembers what the view pays for
    void ShowRewardedInterstitialAd();
    void ToggleBannerVisibility();  // shows the banner
    void DestroyBanner();           // removes the banner from the service

    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();
    // The placements that start-up leaves alone: subscribe their handlers (and load, or create the box).
    void SetUpRewardedInterstitial();
    void SetUpMRec();

    // The break between two levels: a new scene load at `level`, before its main menu is touched. An
    // interstitial shows here only: never on the app's first load, never before level 3, and at most one
    // in any three levels (a level that is replayed does not count again). A break whose ad is not ready
    // passes without one.
    void OnLevelLoaded(int level);
    static constexpr int kFirstInterstitialLevel = 3;
    static constexpr int kLevelsPerInterstitial = 3;

    // The retry delay after `failures` consecutive failed loads: 2^min(6, failures) seconds.
    static int RetryDelaySeconds(int failures);

private:
    // One full-screen placement: its format, unit, failure count and the log lines that name it.
    struct FullScreen;
    FullScreen Placement(engine::AdFormat format);

    void OnSdkInitialized();
    void SetUpFullScreen(engine::AdFormat format);
    void SetUpBanner();
    void Load(engine::AdFormat format);
    bool ReadyToShow(engine::AdFormat format);  // logs the placement's not-ready or showing line
    void OnLoadFailed(engine::AdFormat format, engine::AdErrorCode code);
    void OnRewardedAdReceivedReward();
    engine::AdSubscription& Subscription(engine::AdFormat format);

    engine::AdSubscription initializedSubscription_ = 0;
    engine::AdSubscription subscriptions_[5] = {};  // by AdFormat
    bool bannerCreated_ = false;
    bool seenALoad_ = false;
    int lastInterstitialLevel_ = 0;  // the level whose break showed the last interstitial
};

#pragma once
// The game's one contact with the ad service; it lives for the whole run of the app, so the service is
// initialised once and the loaded ads outlive each level's reload. It keeps a rewarded ad loaded at all
// times (reloaded after every show, failed loads retried after 2, 4, 8 … 64 s) and turns a granted
// rewarded view into the win panel's double-coins reward. The interstitial is shown on request; its
// loading and the banner come with their own work.
#include <string>

#include "ads/RewardType.h"
#include "platform/Engine.h"
#include "platform/services/AdTypes.h"

namespace engine {
class Button;
}

class MaxManager : public engine::Component {
public:
    static inline engine::Ref<MaxManager> ins;

    static constexpr int kMaxBackoffPower = 6;  // retry delays double up to 2^6 = 64 s

    std::string sdkKey;            // scene-set: the account key of the ad service; a secret, never logged
    std::string Android_Inter;     // scene-set: interstitial unit id
    std::string Android_rewarded;  // scene-set: rewarded unit id
    engine::Ref<engine::Button> mediationDebuggerButton;  // scene-set, may be empty: opens the service's debugger
    int rewardedRetryAttempt = 0;  // consecutive failed rewarded loads
    RewardType rewardType = RewardType::addCoins;  // what the rewarded view on screen pays for

    // Registers and survives scene loads; a later duplicate destroys its own scene object and takes no part.
    void Awake() override;
    // Binds the debugger button, then initialises the ad service with the key (once per app run).
    void Start() override;
    void OnDestroy() override;  // drops the service's listeners

    // Shows the interstitial when the service has one ready; otherwise one log line and nothing else.
    void ShowInterstitial();
    // Shows the rewarded ad when one is ready and remembers what it pays for; otherwise one log line and
    // nothing else (the caller is not told).
    void ShowRewardedAd(RewardType reward);
    void LoadRewardedAd();

    // The retry delay after `failures` consecutive failed loads: 2^min(6, failures) seconds.
    static int RetryDelaySeconds(int failures);

private:
    void OnSdkInitialized();
    void InitializeRewardedAds();
    void OnRewardedAdLoadFailed(engine::AdErrorCode code);
    void OnRewardedAdReceivedReward();

    engine::AdSubscription initializedSubscription_ = 0;
    engine::AdSubscription rewardedSubscription_ = 0;
};

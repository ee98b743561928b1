#include "ads/MaxManager.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "ui/WinPanel.h"

void MaxManager::Awake() {
    if (ins && ins.get() != this) {
        // A later scene load brings its own manager: the first one keeps the service's state.
        engine::Destroy(sceneObject());
        return;
    }
    ins = this;
    engine::DontDestroyOnLoad(sceneObject());
}

void MaxManager::Start() {
    // A duplicate's start step still runs in the frame it was built: it must not initialise again.
    if (ins.get() != this) return;
    if (engine::Button* button = mediationDebuggerButton.get())
        button->onClick.AddListener([] { engine::Services::Ads().OpenMediationDebugger(); });
    engine::IAds& ads = engine::Services::Ads();
    initializedSubscription_ = ads.SubscribeInitialized([this] { OnSdkInitialized(); });
    ads.SetSdkKey(sdkKey);
    ads.Initialize();
}

void MaxManager::OnDestroy() {
    engine::IAds& ads = engine::Services::Ads();
    if (initializedSubscription_) ads.Unsubscribe(initializedSubscription_);
    if (rewardedSubscription_) ads.Unsubscribe(rewardedSubscription_);
    initializedSubscription_ = rewardedSubscription_ = 0;
    if (ins.get() == this) ins = nullptr;
}

void MaxManager::OnSdkInitialized() {
    engine::Log::Info("Ad service initialised");
    InitializeRewardedAds();
}

void MaxManager::InitializeRewardedAds() {
    engine::AdListener listener;
    listener.onLoaded = [this](const engine::AdInfo&) {
        engine::Log::Info("Rewarded ad loaded");
        rewardedRetryAttempt = 0;
    };
    listener.onLoadFailed = [this](const engine::AdInfo&, engine::AdErrorCode code) { OnRewardedAdLoadFailed(code); };
    listener.onDisplayFailed = [this](const engine::AdInfo&, engine::AdErrorCode code) {
        engine::Log::Info(std::string("Rewarded ad failed to display with error code: ") +
                          engine::AdErrorCodeName(code));
        LoadRewardedAd();
    };
    listener.onDisplayed = [](const engine::AdInfo&) { engine::Log::Info("Rewarded ad displayed"); };
    listener.onClicked = [](const engine::AdInfo&) { engine::Log::Info("Rewarded ad clicked"); };
    listener.onHidden = [this](const engine::AdInfo&) {
        engine::Log::Info("Rewarded ad dismissed");
        LoadRewardedAd();
    };
    listener.onRewardReceived = [this](const engine::AdInfo&, const engine::AdReward&) {
        OnRewardedAdReceivedReward();
    };
    listener.onRevenuePaid = [](const engine::AdInfo&) { engine::Log::Info("Rewarded ad revenue paid"); };
    rewardedSubscription_ = engine::Services::Ads().Subscribe(engine::AdFormat::Rewarded, std::move(listener));
    LoadRewardedAd();
}

void MaxManager::LoadRewardedAd() {
    engine::Log::Info("rewarded Loading...");
    engine::Services::Ads().Load(engine::AdFormat::Rewarded, Android_rewarded);
}

int MaxManager::RetryDelaySeconds(int failures) { return 1 << std::clamp(failures, 0, kMaxBackoffPower); }

void MaxManager::OnRewardedAdLoadFailed(engine::AdErrorCode code) {
    ++rewardedRetryAttempt;
    const int delay = RetryDelaySeconds(rewardedRetryAttempt);
    const std::string codeName = engine::AdErrorCodeName(code);
    engine::Log::Info("Load failed: " + codeName + "\nRetrying in " + std::to_string(delay) + "s...");
    engine::Log::Info("Rewarded ad failed to load with error code: " + codeName);
    Invoke([this] { LoadRewardedAd(); }, float(delay));
}

void MaxManager::OnRewardedAdReceivedReward() {
    engine::Log::Info("Rewarded ad received reward");
    // The service's own reward label and amount play no part: the game knows what it asked for.
    if (rewardType != RewardType::doubleCoins) return;
    if (WinPanel* panel = WinPanel::ins.get()) panel->DoubleCoins_Rewarded();
}

void MaxManager::ShowInterstitial() {
    engine::IAds& ads = engine::Services::Ads();
    if (!ads.IsReady(engine::AdFormat::Interstitial, Android_Inter)) {
        engine::Log::Info("Inter.not ready...");
        return;
    }
    engine::Log::Info("Inter.Showing...");
    ads.Show(engine::AdFormat::Interstitial, Android_Inter);
}

void MaxManager::ShowRewardedAd(RewardType reward) {
    engine::IAds& ads = engine::Services::Ads();
    if (!ads.IsReady(engine::AdFormat::Rewarded, Android_rewarded)) {
        engine::Log::Info("rewarded Ad not ready...");
        return;
    }
    engine::Log::Info("rewarded Showing...");
    rewardType = reward;
    ads.Show(engine::AdFormat::Rewarded, Android_rewarded);
}

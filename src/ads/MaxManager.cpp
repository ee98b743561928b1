/*
 * Drives the ad service through callbacks. Start subscribes and initialises, and OnSdkInitialized
 * then sets up the interstitial, the rewarded ad and the banner. For a full-screen format,
 * SetUpFullScreen registers a listener whose events lead back to Load: at once after a show ends
 * or fails, after a growing delay when a load fails. Placement maps a format to its unit, failure
 * count and log lines, so the formats share one code path. The subscription handles are kept until
 * OnDestroy, because the listeners hold a pointer to this object.
 */
#include "ads/MaxManager.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "ui/WinPanel.h"

using engine::AdErrorCode;
using engine::AdFormat;
using engine::AdInfo;

namespace {
void Say(const std::string& line) { engine::Log::Info(line); }
}  // namespace

// What one full-screen placement says in the log, and where its unit and failure count live.
struct MaxManager::FullScreen {
    // Both pointers lead into the manager's own members, so a copy of this struct still reads the
    // current unit id and changes the real failure count.
    const std::string* unit;
    int* retryAttempt;
    const char* loading;
    const char* notReady;
    const char* showing;
    const char* name;  // "Interstitial", "Rewarded ad", "Rewarded interstitial ad": the notifications' lines
};

MaxManager::FullScreen MaxManager::Placement(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded:
        return {&Android_rewarded, &rewardedRetryAttempt, "rewarded Loading...", "rewarded Ad not ready...",
                "rewarded Showing...", "Rewarded ad"};
    case AdFormat::RewardedInterstitial:
        return {&Android_rewardedInter, &rewardedInterstitialRetryAttempt, "rewardedInter Loading...",
                "rewardedInter Ad not ready...", "rewardedInter Showing...", "Rewarded interstitial ad"};
    // Any format without a case of its own, a banner included, would get the interstitial's data,
    // so callers pass full-screen formats only.
    default:
        return {&Android_Inter, &interstitialRetryAttempt, "Inter.Loading...", "Inter.not ready...",
                "Inter.Showing...", "Interstitial"};
    }
}

// Returns the slot itself, so callers can both test it and assign to it; 0 means not subscribed.
// The format's numeric value is the index and must stay below the array's five slots.
engine::AdSubscription& MaxManager::Subscription(AdFormat format) { return subscriptions_[int(format)]; }

void MaxManager::Awake() {
    if (ins && ins.get() != this) {
        // A later scene load brings its own manager: the first one keeps the service's state.
        engine::Destroy(sceneObject());
        // Leaves before the duplicate touches ins or is made persistent.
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
    // Subscribed before Initialize, so the notification finds its listener even if the service is
    // ready at once; the key likewise has to be in place first.
    initializedSubscription_ = ads.SubscribeInitialized([this] { OnSdkInitialized(); });
    ads.SetSdkKey(sdkKey);
    ads.Initialize();
}

void MaxManager::OnDestroy() {
    engine::IAds& ads = engine::Services::Ads();
    // A duplicate that never got past the check in Start holds only zero handles, so it
    // unsubscribes nothing here, and the check on ins below keeps it from clearing the first
    // manager's registration.
    if (initializedSubscription_) ads.Unsubscribe(initializedSubscription_);
    for (engine::AdSubscription& subscription : subscriptions_)
        if (subscription) ads.Unsubscribe(subscription);
    initializedSubscription_ = 0;
    std::fill(std::begin(subscriptions_), std::end(subscriptions_), 0);
    if (ins.get() == this) ins = nullptr;
}

void MaxManager::OnSdkInitialized() {
    Say("Ad service initialised");
    SetUpFullScreen(AdFormat::Interstitial);
    SetUpFullScreen(AdFormat::Rewarded);
    SetUpBanner();
    // Comes after SetUpBanner, since the view must have been created under its unit id before it
    // can be shown.
    ToggleBannerVisibility();
}

void MaxManager::SetUpFullScreen(AdFormat format) {
    // A format that already has a listener is left alone; a second one would handle each event
    // twice, doubling the reloads and the reward.
    if (Subscription(format)) return;
    const std::string name = Placement(format).name;
    const bool rewarded = format != AdFormat::Interstitial;
    engine::AdListener listener;
    listener.onLoaded = [this, format, name](const AdInfo&) {
        Say(name + " loaded");
        *Placement(format).retryAttempt = 0;
    };
    listener.onLoadFailed = [this, format](const AdInfo&, AdErrorCode code) { OnLoadFailed(format, code); };
    listener.onDisplayFailed = [this, format, name](const AdInfo&, AdErrorCode code) {
        Say(name + " failed to display with error code: " + engine::AdErrorCodeName(code));
        // An ad that failed to display will not reach onHidden, so the replacement is requested
        // here.
        Load(format);
    };
    listener.onHidden = [this, format, name](const AdInfo&) {
        Say(name + " dismissed");
        // Requests the next ad as soon as this one is closed, so it has the time until the next
        // show to load.
        Load(format);
    };
    listener.onRevenuePaid = [name](const AdInfo&) { Say(name + " revenue paid"); };
    if (rewarded) {
        listener.onDisplayed = [name](const AdInfo&) { Say(name + " displayed"); };
        listener.onClicked = [name](const AdInfo&) { Say(name + " clicked"); };
        listener.onRewardReceived = [this, format, name](const AdInfo&, const engine::AdReward&) {
            // Only the plain rewarded format reaches the game's reward; the rewarded interstitial
            // just logs the grant.
            if (format == AdFormat::Rewarded) OnRewardedAdReceivedReward();
            else Say(name + " received reward");
        };
    }
    // The listener is in place before the first load, so that load's outcome is not missed.
    Subscription(format) = engine::Services::Ads().Subscribe(format, std::move(listener));
    Load(format);
}

void MaxManager::SetUpRewardedInterstitial() { SetUpFullScreen(AdFormat::RewardedInterstitial); }

namespace {
// A banner-like view's four handlers; its failed loads are only logged (the service retries views itself).
engine::AdListener ViewListener(const std::string& name) {
    engine::AdListener listener;
    listener.onLoaded = [name](const AdInfo&) { Say(name + " loaded"); };
    listener.onLoadFailed = [name](const AdInfo&, AdErrorCode code) {
        Say(name + " failed to load with error code: " + engine::AdErrorCodeName(code));
    };
    listener.onClicked = [name](const AdInfo&) { Say(name + " clicked"); };
    listener.onRevenuePaid = [name](const AdInfo&) { Say(name + " revenue paid"); };
    return listener;
}
}  // namespace

void MaxManager::SetUpBanner() {
    if (bannerCreated_) return;
    engine::IAds& ads = engine::Services::Ads();
    Subscription(AdFormat::Banner) = ads.Subscribe(AdFormat::Banner, ViewListener("Banner ad"));
    ads.CreateView(AdFormat::Banner, Android_banner, engine::AdPosition::BottomCenter);
    ads.SetViewBackground(Android_banner, engine::Colors::kWhite);
    bannerCreated_ = true;
}

void MaxManager::SetUpMRec() {
    // The subscription handle doubles as the mark that the view exists, so a second call does
    // nothing.
    if (Subscription(AdFormat::MediumRectangle)) return;
    engine::IAds& ads = engine::Services::Ads();
    Subscription(AdFormat::MediumRectangle) = ads.Subscribe(AdFormat::MediumRectangle, ViewListener("MRec ad"));
    ads.CreateView(AdFormat::MediumRectangle, Android_MRec, engine::AdPosition::BottomCenter);
}

void MaxManager::ToggleBannerVisibility() {
    Say("Show Banner");
    engine::Services::Ads().ShowView(Android_banner);
}

void MaxManager::DestroyBanner() {
    engine::Services::Ads().DestroyView(Android_banner);
    // Lets SetUpBanner create the view again.
    bannerCreated_ = false;
}

void MaxManager::Load(AdFormat format) {
    const FullScreen placement = Placement(format);
    Say(placement.loading);
    engine::Services::Ads().Load(format, *placement.unit);
}

void MaxManager::LoadInterstitial() { Load(AdFormat::Interstitial); }
void MaxManager::LoadRewardedAd() { Load(AdFormat::Rewarded); }
void MaxManager::LoadRewardedInterstitialAd() { Load(AdFormat::RewardedInterstitial); }

// The clamp keeps the shift within 0 to 6 whatever the count: 1 failure gives 2 s, 3 give 8 s, and
// 6 or more give 64 s.
int MaxManager::RetryDelaySeconds(int failures) { return 1 << std::clamp(failures, 0, kMaxBackoffPower); }

void MaxManager::OnLoadFailed(AdFormat format, AdErrorCode code) {
    const FullScreen placement = Placement(format);
    // The count is raised before the delay is worked out, so the first failure already waits 2 s,
    // not 1. The increment goes through the pointer to the manager's own counter.
    const int delay = RetryDelaySeconds(++*placement.retryAttempt);
    const std::string codeName = engine::AdErrorCodeName(code);
    Say("Load failed: " + codeName + "\nRetrying in " + std::to_string(delay) + "s...");
    Say(std::string(placement.name) + " failed to load with error code: " + codeName);
    // Only this placement is loaded again; another failure comes back here with a higher count, so
    // retries go on until a load succeeds.
    Invoke([this, format] { Load(format); }, float(delay));
}

void MaxManager::OnRewardedAdReceivedReward() {
    Say("Rewarded ad received reward");
    // The service's own reward label and amount play no part: the game knows what it asked for.
    if (rewardType != RewardType::doubleCoins) return;
    if (WinPanel* panel = WinPanel::ins.get()) panel->DoubleCoins_Rewarded();
}

bool MaxManager::ReadyToShow(AdFormat format) {
    const FullScreen placement = Placement(format);
    engine::IAds& ads = engine::Services::Ads();
    if (!ads.IsReady(format, *placement.unit)) {
        Say(placement.notReady);
        return false;
    }
    Say(placement.showing);
    return true;
}

void MaxManager::ShowInterstitial() {
    if (ReadyToShow(AdFormat::Interstitial)) engine::Services::Ads().Show(AdFormat::Interstitial, Android_Inter);
}

void MaxManager::ShowRewardedAd(RewardType reward) {
    if (!ReadyToShow(AdFormat::Rewarded)) return;
    // Stored only once an ad is known to be ready, so a refused request leaves the old value, and
    // before Show, so the reward callback finds the right type.
    rewardType = reward;
    engine::Services::Ads().Show(AdFormat::Rewarded, Android_rewarded);
}

void MaxManager::ShowRewardedInterstitialAd() {
    if (ReadyToShow(AdFormat::RewardedInterstitial))
        engine::Services::Ads().Show(AdFormat::RewardedInterstitial, Android_rewardedInter);
}

void MaxManager::OnLevelLoaded(int level) {
    // The app's first load follows no level: the player has only just opened the game.
    if (!seenALoad_) {
        seenALoad_ = true;
        return;
    }
    // The last level starts at 0, so level 3 passes both tests. After a show at level 3, levels 4
    // and 5 are refused and 6 is the next to qualify; replaying level 3 gives a difference of 0
    // and is refused too.
    if (level < kFirstInterstitialLevel || level - lastInterstitialLevel_ < kLevelsPerInterstitial) return;
    // Checked before the level is recorded, so a break without a ready ad does not use up the
    // turn: if level 3 has none, level 4 may still show one.
    if (!engine::Services::Ads().IsReady(AdFormat::Interstitial, Android_Inter)) return;
    lastInterstitialLevel_ = level;
    ShowInterstitial();
}

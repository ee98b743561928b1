#pragma once
// The vocabulary of ad mediation: ad formats, screen positions, error codes and what a notification
// carries. Every placement is addressed by its ad unit id (a setting of the game).
#include <functional>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace engine {

enum class AdFormat {
    Interstitial,          // full screen, closed by the player
    Rewarded,              // full screen, pays a reward once watched
    RewardedInterstitial,  // full screen, pays a reward, shown at natural breaks
    Banner,                // a strip along one screen edge
    MediumRectangle,       // a 300x250 box inside the layout
};
bool IsFullScreen(AdFormat format);         // interstitial, rewarded, rewarded interstitial
const char* AdFormatName(AdFormat format);  // "Interstitial", "Rewarded", ...

// Where a banner or medium rectangle sits on the screen.
enum class AdPosition { TopCenter, Center, BottomCenter };
const char* AdPositionName(AdPosition position);  // "TopCenter", ...

// Why a load or a display failed. The game logs the name (AdErrorCodeName) and retries loads.
enum class AdErrorCode {
    Unknown,
    NoAdAvailable,     // the networks had no ad to offer
    NetworkFailure,    // the request could not be made
    Timeout,           // no answer in time
    Offline,           // no network connection
    NotLoaded,         // show asked for a unit with no ready ad
    AnotherAdShowing,  // a full-screen ad is already on screen
    BadUnitId,         // empty or unknown ad unit id
    NotInitialized,    // the mediation layer was not initialised first
};
const char* AdErrorCodeName(AdErrorCode code);  // the enumerator's name: "NoAdAvailable", ...

// What every notification says about its ad.
struct AdInfo {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId{};
    std::string network{};  // the network that served the ad ("house" for the game's own ads)
    double revenue = 0;     // US dollars earned by this impression (revenue-paid notifications)
};

struct AdReward {
    std::string label{};  // the reward's name as the ad network sets it up
    int amount = 0;
};

// The notifications of one ad format. Leave a member empty to ignore that notification. Banners and
// medium rectangles send loaded, load failed, clicked and revenue paid. Notifications arrive on the main
// thread, between frames, never inside the call that caused them.
struct AdListener {
    std::function<void(const AdInfo&)> onLoaded;
    std::function<void(const AdInfo&, AdErrorCode)> onLoadFailed;
    std::function<void(const AdInfo&, AdErrorCode)> onDisplayFailed;
    std::function<void(const AdInfo&)> onDisplayed;
    std::function<void(const AdInfo&)> onClicked;
    std::function<void(const AdInfo&)> onHidden;  // the player closed the ad
    std::function<void(const AdInfo&, const AdReward&)> onRewardReceived;
    std::function<void(const AdInfo&)> onRevenuePaid;
};

// Identifies one subscription (Subscribe / SubscribeInitialized) for Unsubscribe; 0 is never used.
using AdSubscription = int;

}  // namespace engine

#pragma once
// Ad mediation: the one door to advertisements. Full-screen placements (interstitial, rewarded, rewarded
// interstitial) are loaded, asked whether they are ready and shown; banners and medium rectangles are
// views created at a screen position and shown, hidden or destroyed. Results come back as notifications
// to listeners, on the main thread between frames. Reached through Services::Ads().
#include <string_view>

#include "platform/Math.h"
#include "platform/services/AdTypes.h"

namespace engine {

class IAds {
public:
    virtual ~IAds() = default;

    // The account key the mediation layer needs before Initialize. A secret of the build: never log it.
    virtual void SetSdkKey(std::string_view key) = 0;
    // Starts the mediation layer; initialised listeners are told once it is ready. Once per app run.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void OpenMediationDebugger() = 0;  // the developer's view of networks and units

    // Full-screen placements; `format` is Interstitial, Rewarded or RewardedInterstitial.
    virtual void Load(AdFormat format, std::string_view unitId) = 0;  // answers loaded or load failed
    virtual bool IsReady(AdFormat format, std::string_view unitId) const = 0;
    // Shows a ready ad (displayed, then hidden when the player closes it; display failed when not ready).
    // A shown ad is used up: load the unit again for the next show.
    virtual void Show(AdFormat format, std::string_view unitId) = 0;

    // Views; `format` is Banner or MediumRectangle. Creating starts the load (loaded or load failed);
    // a view is drawn once it is loaded and shown.
    virtual void CreateView(AdFormat format, std::string_view unitId, AdPosition position) = 0;
    virtual void SetViewBackground(std::string_view unitId, Color colour) = 0;  // behind the ad, edge to edge
    virtual void ShowView(std::string_view unitId) = 0;
    virtual void HideView(std::string_view unitId) = 0;
    virtual void DestroyView(std::string_view unitId) = 0;

    // Listeners stay until Unsubscribe (or until this service is replaced): a component whose listener
    // captures it unsubscribes in its OnDestroy.
    virtual AdSubscription SubscribeInitialized(std::function<void()> onInitialized) = 0;
    virtual AdSubscription Subscribe(AdFormat format, AdListener listener) = 0;
    virtual void Unsubscribe(AdSubscription subscription) = 0;
};

}  // namespace engine

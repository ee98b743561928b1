#pragma once
// The house ad on screen. While the local ad service shows a full-screen ad, this screen covers the game:
// the ad's card, for a rewarded ad the seconds still to watch, and a close button. A rewarded ad offers
// its close button once the countdown is over, and closing it then pays the reward; an interstitial can be
// closed at once. The house banner is a strip along the bottom of the safe area, shown while the service
// has a banner loaded and visible; tapping it clicks the banner. With any other ad service (a real network, the tests' fake) it stays hidden: that
// service draws its own ads.
#include "platform/Engine.h"
#include "platform/ui/Label.h"

namespace engine {
class HouseAds;
}

class HouseAdScreen : public engine::Component {
public:
    static inline engine::Ref<HouseAdScreen> instance;

    engine::Ref<engine::SceneObject> holder;       // scene-set: the full-screen view, shown while an ad shows
    engine::Ref<engine::Label> countdownText;      // scene-set: the seconds left of a rewarded ad
    engine::Ref<engine::SceneObject> closeButton;  // scene-set: carries the Button that closes the ad
    engine::Ref<engine::SceneObject> bannerStrip;  // scene-set, may be empty: carries the banner's Button

    void Awake() override;  // registers; a second screen stays without a role
    void Start() override;  // binds the close button
    void Update() override;

    bool showing() const { return shownFor_ >= 0; }  // a full-screen ad is on screen
    // The close button: pays a rewarded ad watched to its end, then closes it.
    void OnCloseButtonPressed();

private:
    void ShowBanner(engine::HouseAds* ads, bool fullScreenAd);

    double shownFor_ = -1;  // real seconds the ad has been on screen; -1: none showing
    int shownSeconds_ = -1; // the countdown's number on screen
};

/*
 * Polls the local ad service every frame and mirrors its state onto the scene objects, so the
 * service need not tell the screen when an ad begins or ends. Update keeps the ad's clock in
 * shownFor_ and derives the countdown text and the close button from it. OnCloseButtonPressed
 * reads the same clock to decide which way the service closes the ad.
 */
#include "ads/HouseAdScreen.h"

#include <cmath>
#include <string>

#include "platform/Time.h"
#include "platform/services/HouseAds.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"

namespace {
// Null when the active service is of another type; callers then act as if there were no ad.
engine::HouseAds* LocalAds() { return dynamic_cast<engine::HouseAds*>(&engine::Services::Ads()); }
}  // namespace

void HouseAdScreen::Awake() {
    if (!instance) instance = this;
}

void HouseAdScreen::Start() {
    if (engine::SceneObject* close = closeButton.get())
        if (engine::Button* button = close->GetComponent<engine::Button>())
            button->onClick.AddListener([this] { OnCloseButtonPressed(); });
    if (engine::SceneObject* strip = bannerStrip.get())
        if (engine::Button* button = strip->GetComponent<engine::Button>())
            button->onClick.AddListener([] {
                if (engine::HouseAds* ads = LocalAds())
                    for (const engine::HouseAdView& view : ads->Views())
                        if (view.format == engine::AdFormat::Banner) ads->ClickView(view.unitId);
            });
}

void HouseAdScreen::ShowBanner(engine::HouseAds* ads, bool fullScreenAd) {
    engine::SceneObject* strip = bannerStrip.get();
    if (!strip) return;
    bool shown = false;
    if (ads && !fullScreenAd)
        for (const engine::HouseAdView& view : ads->Views())
            shown = shown || (view.format == engine::AdFormat::Banner && view.loaded && view.visible);
    if (strip->activeSelf() != shown) strip->SetActive(shown);
}

void HouseAdScreen::Update() {
    engine::HouseAds* ads = LocalAds();
    const engine::HouseAdShowing* ad = ads && ads->Showing() ? &*ads->Showing() : nullptr;
    ShowBanner(ads, ad != nullptr);
    if (!ad) {
        // Back to -1, so the next ad starts its clock at 0 and writes its first number even if it
        // equals the last one written.
        shownFor_ = -1;
        shownSeconds_ = -1;
        if (holder && holder->activeSelf()) holder->SetActive(false);
        return;
    }
    // The ad plays on real time: the game's own clock may be slowed or stopped behind it.
    shownFor_ = shownFor_ < 0 ? 0 : shownFor_ + engine::Time::unscaledDeltaTime();
    if (holder && !holder->activeSelf()) holder->SetActive(true);
    const double left = ad->countdownSeconds - shownFor_;
    // Rounded up: 1.2 s into a 5 s countdown 3.8 s are left and the label reads 4, so it empties
    // only when the time is really up.
    const int seconds = left > 0 ? int(std::ceil(left)) : 0;
    if (engine::Label* text = countdownText.get(); text && seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        text->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) : std::string());
    }
    if (engine::SceneObject* close = closeButton.get()) close->SetActive(left <= 0);
}

void HouseAdScreen::OnCloseButtonPressed() {
    engine::HouseAds* ads = LocalAds();
    if (!ads || !ads->Showing()) return;
    const bool watched = shownFor_ >= ads->Showing()->countdownSeconds;
    // Cleared before the service is called, so an ad that follows at once starts from 0 and does
    // not inherit this one's time.
    shownFor_ = -1;
    if (watched && ads->Showing()->format != engine::AdFormat::Interstitial) ads->CloseShowingRewarded();
    else ads->CloseShowing();
}

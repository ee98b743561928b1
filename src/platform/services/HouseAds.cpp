/*
 * Simulates an ad network in memory: requests change the state of full-screen units, views and the
 * one ad on screen, and the answers are posted to the main thread for the listeners. Delayed
 * answers carry a ticket that is compared when they fire, which discards those a newer request has
 * replaced. A full-screen ad goes through Load, Show and then one of the close calls; Load and
 * CreateView report failure until initialisation has finished.
 */
#include "platform/services/HouseAds.h"

#include "platform/Log.h"
#include "platform/MainThread.h"

namespace engine {
namespace {
constexpr const char* kHouseNetwork = "house";

std::string Quoted(std::string_view unitId) { return "\"" + std::string(unitId) + "\""; }
}  // namespace

HouseAds::HouseAds(HouseAdsSettings settings) : settings_(settings) {}

// Posted callbacks capture this, so the flag turns false before any member is destroyed.
HouseAds::~HouseAds() { *alive_ = false; }

AdInfo HouseAds::Info(AdFormat format, std::string_view unitId) {
    return AdInfo{format, std::string(unitId), kHouseNetwork, 0};
}

// The task holds only a weak pointer, so a queued task does not keep the flag alive. The check
// happens when the task runs, not when it is posted.
void HouseAds::Post(std::function<void()> fn, double delay) {
    std::weak_ptr<bool> alive = alive_;
    PostToMainThread(
        [alive, fn = std::move(fn)] {
            if (auto a = alive.lock(); a && *a) fn();
        },
        delay);
}

void HouseAds::SetSdkKey(std::string_view) {
    // House ads need no account; the key is accepted and forgotten.
}

void HouseAds::Initialize() {
    // A call after success is still answered, without waiting initializeSeconds again.
    if (initialized_) {
        Post([this] { listeners_.NotifyInitialized(); });
        return;
    }
    // Asking again restarts the wait, so there is one answer, even if an earlier one was lost with a
    // cleared main-thread queue (an engine reset).
    int ticket = ++initializeTicket_;
    // Two calls before the wait ends take tickets 1 and 2. The first task then finds 2 and
    // returns, so only the second sets the flag and notifies.
    Post(
        [this, ticket] {
            if (ticket != initializeTicket_ || initialized_) return;
            initialized_ = true;
            listeners_.NotifyInitialized();
        },
        settings_.initializeSeconds);
}

void HouseAds::OpenMediationDebugger() {
    Log::Info(std::string("house ads: ") + (initialized_ ? "initialised" : "not initialised") + ", " +
              std::to_string(units_.size()) + " full-screen units, " + std::to_string(views_.size()) + " views");
    // Units are listed in id order, as the map sorts them; views follow in creation order.
    for (const auto& [id, unit] : units_) {
        const char* state = unit.state == UnitState::Ready     ? "ready"
                            : unit.state == UnitState::Loading ? "loading"
                                                               : "empty";
        Log::Info(std::string("house ads: ") + AdFormatName(unit.format) + " " + Quoted(id) + " " + state);
    }
    for (const auto& view : views_)
        Log::Info(std::string("house ads: ") + AdFormatName(view.format) + " " + Quoted(view.unitId) + " " +
                  (view.loaded ? "loaded" : "loading") + (view.visible ? ", shown" : ", hidden"));
}

void HouseAds::Load(AdFormat format, std::string_view unitId) {
    if (!IsFullScreen(format)) {
        Log::Warning(std::string("house ads: Load needs a full-screen format, not ") + AdFormatName(format));
        return;
    }
    AdInfo info = Info(format, unitId);
    // An empty id is reported as BadUnitId even before initialisation, because it is tested first
    // when the code is chosen.
    if (unitId.empty() || !initialized_) {
        AdErrorCode code = unitId.empty() ? AdErrorCode::BadUnitId : AdErrorCode::NotInitialized;
        Post([this, info, code] { listeners_.NotifyLoadFailed(info, code); });
        return;
    }
    // An existing entry keeps its state and ticket; a new one starts Empty with ticket 0.
    auto [it, added] = units_.try_emplace(std::string(unitId));
    Unit& unit = it->second;
    unit.format = format;
    // An ad that is ready and not yet shown is kept, so it is announced again with no new wait.
    if (unit.state == UnitState::Ready) {
        Post([this, info] { listeners_.NotifyLoaded(info); });
        return;
    }
    // A load while one is under way starts it again: one answer, after the full delay.
    unit.state = UnitState::Loading;
    int ticket = ++unit.ticket;
    // With the default one second, loads at 0 s and 0.6 s take tickets 1 and 2. The task at 1.0 s
    // finds ticket 2 and returns; the one at 1.6 s marks the unit ready.
    Post(
        [this, info, ticket] {
            auto found = units_.find(info.unitId);
            if (found == units_.end() || found->second.ticket != ticket || found->second.state != UnitState::Loading)
                return;
            // Set before the notification, so a listener that calls Show from its loaded callback
            // finds the ad ready.
            found->second.state = UnitState::Ready;
            listeners_.NotifyLoaded(info);
        },
        settings_.loadSeconds);
}

// The format must match too: a unit loaded as Rewarded is not ready as Interstitial.
bool HouseAds::IsReady(AdFormat format, std::string_view unitId) const {
    auto it = units_.find(unitId);
    return it != units_.end() && it->second.format == format && it->second.state == UnitState::Ready;
}

void HouseAds::Show(AdFormat format, std::string_view unitId) {
    if (!IsFullScreen(format)) {
        Log::Warning(std::string("house ads: Show needs a full-screen format, not ") + AdFormatName(format));
        return;
    }
    AdInfo info = Info(format, unitId);
    // Tested before readiness, so a Show refused here leaves the requested unit's state alone and
    // a ready ad can still be shown later.
    if (showing_) {
        Post([this, info] { listeners_.NotifyDisplayFailed(info, AdErrorCode::AnotherAdShowing); });
        return;
    }
    auto it = units_.find(unitId);
    if (it == units_.end() || it->second.format != format || it->second.state != UnitState::Ready) {
        Post([this, info] { listeners_.NotifyDisplayFailed(info, AdErrorCode::NotLoaded); });
        return;
    }
    it->second.state = UnitState::Empty;  // a shown ad is used up
    double countdown = format == AdFormat::Interstitial ? 0 : settings_.rewardedCountdownSeconds;
    // Set at once, while the displayed notification is only posted, so Showing() can report the ad
    // before listeners hear of it.
    showing_ = HouseAdShowing{format, std::string(unitId), countdown};
    Post([this, info] { listeners_.NotifyDisplayed(info); });
}

// The info is built before the reset, which destroys the stored unit id. Since showing_ is empty
// by the time hidden is announced, a listener can show another ad from there.
void HouseAds::CloseShowing() {
    if (!showing_) return;
    AdInfo info = Info(showing_->format, showing_->unitId);
    showing_.reset();
    Post([this, info] { listeners_.NotifyHidden(info); });
}

void HouseAds::CloseShowingRewarded() {
    if (!showing_) return;
    AdInfo info = Info(showing_->format, showing_->unitId);
    bool pays = showing_->format != AdFormat::Interstitial;
    // The format was read into pays above because this clears it. An interstitial closed this way
    // reports only hidden.
    showing_.reset();
    // The reward comes before the close, as the game expects to pay out and then reload the ad.
    Post([this, info, pays] {
        if (pays) listeners_.NotifyRewardReceived(info, AdReward{"house reward", 1});
        listeners_.NotifyHidden(info);
    });
}

// A click leaves the ad on screen, so each tap is reported until a close call.
void HouseAds::ClickShowing() {
    if (!showing_) return;
    AdInfo info = Info(showing_->format, showing_->unitId);
    Post([this, info] { listeners_.NotifyClicked(info); });
}

// The pointer leads into the vector: creating or destroying a view can invalidate it, so use it at
// once and do not store it.
HouseAdView* HouseAds::FindView(std::string_view unitId) {
    for (auto& view : views_)
        if (view.unitId == unitId) return &view;
    return nullptr;
}

const HouseAdView* HouseAds::View(std::string_view unitId) const {
    for (const auto& view : views_)
        if (view.unitId == unitId) return &view;
    return nullptr;
}

void HouseAds::CreateView(AdFormat format, std::string_view unitId, AdPosition position) {
    if (IsFullScreen(format)) {
        Log::Warning(std::string("house ads: CreateView needs a banner or medium rectangle, not ") +
                     AdFormatName(format));
        return;
    }
    AdInfo info = Info(format, unitId);
    if (unitId.empty() || !initialized_) {
        AdErrorCode code = unitId.empty() ? AdErrorCode::BadUnitId : AdErrorCode::NotInitialized;
        Post([this, info, code] { listeners_.NotifyLoadFailed(info, code); });
        return;
    }
    // No second load starts and no notification is sent; the view keeps its format, background and
    // flags.
    if (HouseAdView* existing = FindView(unitId)) {
        existing->position = position;  // created already: only moves
        return;
    }
    // The last two values are visible and loaded: a view starts hidden and needs both ShowView and
    // a finished load to be drawn.
    views_.push_back(HouseAdView{format, std::string(unitId), position, Colors::kClear, false, false});
    // The counter is shared by all views and never restarts. If a view with ticket 1 is destroyed
    // and created again as ticket 2, the first load's task finds 2 and leaves the new view waiting
    // for its own load.
    int ticket = nextTicket_++;
    viewTickets_[std::string(unitId)] = ticket;
    Post(
        [this, info, ticket] {
            auto t = viewTickets_.find(info.unitId);
            HouseAdView* view = FindView(info.unitId);
            if (!view || t == viewTickets_.end() || t->second != ticket) return;
            view->loaded = true;
            listeners_.NotifyLoaded(info);
        },
        settings_.loadSeconds);
}

void HouseAds::SetViewBackground(std::string_view unitId, Color colour) {
    if (HouseAdView* view = FindView(unitId)) view->background = colour;
}

// Works before the load finishes too: the flag is kept and the view appears once loaded. An
// unknown id is ignored.
void HouseAds::ShowView(std::string_view unitId) {
    if (HouseAdView* view = FindView(unitId)) view->visible = true;
}

void HouseAds::HideView(std::string_view unitId) {
    if (HouseAdView* view = FindView(unitId)) view->visible = false;
}

// Removing the ticket along with the view means a load still pending ends without a notification.
void HouseAds::DestroyView(std::string_view unitId) {
    std::erase_if(views_, [&](const HouseAdView& v) { return v.unitId == unitId; });
    if (auto t = viewTickets_.find(unitId); t != viewTickets_.end()) viewTickets_.erase(t);
}

// Only a view the player could see counts as clicked; a hidden, loading or unknown one is ignored.
void HouseAds::ClickView(std::string_view unitId) {
    const HouseAdView* view = View(unitId);
    if (!view || !view->loaded || !view->visible) return;
    AdInfo info = Info(view->format, unitId);
    Post([this, info] { listeners_.NotifyClicked(info); });
}

AdSubscription HouseAds::SubscribeInitialized(std::function<void()> onInitialized) {
    return listeners_.AddInitialized(std::move(onInitialized));
}

AdSubscription HouseAds::Subscribe(AdFormat format, AdListener listener) {
    return listeners_.Add(format, std::move(listener));
}

void HouseAds::Unsubscribe(AdSubscription subscription) { listeners_.Remove(subscription); }

}  // namespace engine

/*
 * Keeps two lists of callbacks, one for initialisation and one for ad events by format, and calls
 * them in the order they were added. Event notifications go through Deliver, which picks the
 * matching callback member, while NotifyInitialized walks its own list in the same way.
 */
#include "platform/services/AdListenerList.h"

#include <algorithm>

namespace engine {

AdSubscription AdListenerList::AddInitialized(std::function<void()> onInitialized) {
    // Both lists draw from one counter, so an id is unique across them and Remove can search both
    // without knowing the kind.
    AdSubscription id = nextId_++;
    initialized_.push_back({id, std::move(onInitialized)});
    return id;
}

AdSubscription AdListenerList::Add(AdFormat format, AdListener listener) {
    AdSubscription id = nextId_++;
    listeners_.push_back({id, format, std::move(listener)});
    return id;
}

void AdListenerList::Remove(AdSubscription subscription) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.id == subscription; });
    std::erase_if(initialized_, [&](const InitializedEntry& e) { return e.id == subscription; });
}

int AdListenerList::Count(AdFormat format) const {
    return int(std::count_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.format == format; }));
}

bool AdListenerList::IsSubscribed(AdSubscription id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == id; }) ||
           std::any_of(initialized_.begin(), initialized_.end(), [&](const InitializedEntry& e) { return e.id == id; });
}

void AdListenerList::NotifyInitialized() {
    // The copy keeps each function alive while it runs, even if it removes itself or adds others
    // and the member vector reallocates.
    std::vector<InitializedEntry> snapshot = initialized_;
    for (const auto& e : snapshot)
        if (e.fn && IsSubscribed(e.id)) e.fn();
}

template <typename Member, typename... Args>
void AdListenerList::Deliver(const AdInfo& info, Member member, const Args&... args) {
    std::vector<Entry> snapshot;
    // Testing the member here keeps empty functions out of the snapshot; calling an empty
    // std::function throws.
    for (const auto& e : listeners_)
        if (e.format == info.format && e.listener.*member) snapshot.push_back(e);
    for (const auto& e : snapshot)
        if (IsSubscribed(e.id)) (e.listener.*member)(info, args...);
}

void AdListenerList::NotifyLoaded(const AdInfo& info) { Deliver(info, &AdListener::onLoaded); }
void AdListenerList::NotifyLoadFailed(const AdInfo& info, AdErrorCode code) {
    Deliver(info, &AdListener::onLoadFailed, code);
}
void AdListenerList::NotifyDisplayFailed(const AdInfo& info, AdErrorCode code) {
    Deliver(info, &AdListener::onDisplayFailed, code);
}
void AdListenerList::NotifyDisplayed(const AdInfo& info) { Deliver(info, &AdListener::onDisplayed); }
void AdListenerList::NotifyClicked(const AdInfo& info) { Deliver(info, &AdListener::onClicked); }
void AdListenerList::NotifyHidden(const AdInfo& info) { Deliver(info, &AdListener::onHidden); }
void AdListenerList::NotifyRewardReceived(const AdInfo& info, const AdReward& reward) {
    Deliver(info, &AdListener::onRewardReceived, reward);
}
void AdListenerList::NotifyRevenuePaid(const AdInfo& info) { Deliver(info, &AdListener::onRevenuePaid); }

}  // namespace engine

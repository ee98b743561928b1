#pragma once
// The listeners of an ad service and their delivery, shared by the house ads and the test fake.
#include <functional>
#include <vector>

#include "platform/services/AdTypes.h"

namespace engine {

class AdListenerList {
public:
    AdSubscription AddInitialized(std::function<void()> onInitialized);
    AdSubscription Add(AdFormat format, AdListener listener);
    void Remove(AdSubscription subscription);
    int Count(AdFormat format) const;  // listeners of that format
    int CountInitialized() const { return int(initialized_.size()); }

    // Each delivers to the listeners of info.format that set that member. A listener may subscribe or
    // unsubscribe while it is called: delivery works on a snapshot, and skips anyone removed meanwhile.
    void NotifyInitialized();
    void NotifyLoaded(const AdInfo& info);
    void NotifyLoadFailed(const AdInfo& info, AdErrorCode code);
    void NotifyDisplayFailed(const AdInfo& info, AdErrorCode code);
    void NotifyDisplayed(const AdInfo& info);
    void NotifyClicked(const AdInfo& info);
    void NotifyHidden(const AdInfo& info);
    void NotifyRewardReceived(const AdInfo& info, const AdReward& reward);
    void NotifyRevenuePaid(const AdInfo& info);

private:
    struct Entry {
        AdSubscription id;
        AdFormat format;
        AdListener listener;
    };
    struct InitializedEntry {
        AdSubscription id;
        std::function<void()> fn;
    };
    bool IsSubscribed(AdSubscription id) const;
    template <typename Member, typename... Args>
    void Deliver(const AdInfo& info, Member member, const Args&... args);

    std::vector<Entry> listeners_;
    std::vector<InitializedEntry> initialized_;
    AdSubscription nextId_ = 1;
};

}  // namespace engine

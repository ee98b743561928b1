#pragma once
// The game's one contact with the ad service; it lives for the whole run of the app. (So far only the
// interstitial on request; loading, back-off, rewarded ads and the banner come with the ad manager's own
// work.)
#include <string>

#include "platform/Engine.h"

class MaxManager : public engine::Component {
public:
    static inline engine::Ref<MaxManager> ins;

    std::string Android_Inter;  // scene-set: interstitial unit id

    // Registers and survives scene loads; a later duplicate destroys its own scene object.
    void Awake() override;

    // Shows the interstitial when the service has one ready; otherwise one log line and nothing else.
    void ShowInterstitial();
};

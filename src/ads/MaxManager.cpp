#include "ads/MaxManager.h"

#include "platform/Log.h"
#include "platform/services/Services.h"

void MaxManager::Awake() {
    if (ins && ins.get() != this) {
        // A later scene load brings its own manager: the first one keeps the service's state.
        engine::Destroy(sceneObject());
        return;
    }
    ins = this;
    engine::DontDestroyOnLoad(sceneObject());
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

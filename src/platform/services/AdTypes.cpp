/*
 * Classifies ad formats and maps the ad enums to fixed text; the names are string literals, so
 * callers may keep the pointers and must not free them.
 */
#include "platform/services/AdTypes.h"

namespace engine {

bool IsFullScreen(AdFormat format) {
    // Lists the full-screen formats by name, so a format added to the enum counts as not full
    // screen until it is added here.
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::RewardedInterstitial: return "RewardedInterstitial";
        case AdFormat::Banner: return "Banner";
        case AdFormat::MediumRectangle: return "MediumRectangle";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

const char* AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::TopCenter: return "TopCenter";
        case AdPosition::Center: return "Center";
        case AdPosition::BottomCenter: return "BottomCenter";
    }
    return "?";
}

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unknown: return "Unknown";
        case AdErrorCode::NoAdAvailable: return "NoAdAvailable";
        case AdErrorCode::NetworkFailure: return "NetworkFailure";
        case AdErrorCode::Timeout: return "Timeout";
        case AdErrorCode::Offline: return "Offline";
        case AdErrorCode::NotLoaded: return "NotLoaded";
        case AdErrorCode::AnotherAdShowing: return "AnotherAdShowing";
        case AdErrorCode::BadUnitId: return "BadUnitId";
        case AdErrorCode::NotInitialized: return "NotInitialized";
    }
    // Gives the same text as the Unknown enumerator, so a log cannot tell an out-of-range code
    // from it.
    return "Unknown";
}

}  // namespace engine

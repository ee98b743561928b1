#pragma once
// The break between two levels: at the start step of a scene load, before the main menu is touched, it
// offers the ad manager the moment for an interstitial (MaxManager::OnLevelLoaded says whether one shows).
// Never during a phase: the scene load is the only moment it looks.
#include "platform/Engine.h"

class InterstitialBreak : public engine::Component {
public:
    void Start() override;
};

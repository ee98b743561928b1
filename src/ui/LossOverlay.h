#pragma once
// The plain loss screen. A tap replays the same level: the scene loads again and the stored level stays.
#include "ui/TapToContinue.h"

class LossOverlay : public TapToContinue {
protected:
    void Continue() override;  // GameManager::RestartScene(0)
};

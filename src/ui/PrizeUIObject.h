#pragma once
// A prize popup with a close button: the button is back, and the popup opaque and interactable, each time
// the popup is shown; closing fades the popup out over 0.75 s and hides it.
#include "platform/Engine.h"

namespace engine {
class GroupFader;
}

class PrizeUIObject : public engine::Component {
public:
    static constexpr float kCloseSeconds = 0.75f;

    engine::Ref<engine::GroupFader> winPrize;       // scene-set: the popup
    engine::Ref<engine::SceneObject> closeButton;   // scene-set

    void OnEnable() override;  // shows closeButton; the popup opaque and interactable again
    void OnCloseRewardButtonPressed();

private:
    engine::Routine Close();
};

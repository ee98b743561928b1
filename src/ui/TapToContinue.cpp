#include "ui/TapToContinue.h"

#include "platform/Time.h"
#include "platform/input/Input.h"

void TapToContinue::OnEnable() {
    waited_ = 0;
    continued_ = false;
    if (hint) hint->SetActive(false);
}

void TapToContinue::Update() {
    if (continued_) return;
    if (waited_ < delay) {
        // Real time: the screen reads the same whatever the game's time scale.
        waited_ += engine::Time::unscaledDeltaTime();
        if (waited_ >= delay && hint) hint->SetActive(true);
        return;
    }
    if (!engine::Input::GetMouseButtonDown(0)) return;
    continued_ = true;
    Continue();
}

/*
 * Both setters write both prompts, so the result does not depend on what was shown before; an
 * unset prompt is skipped.
 */
#include "ui/StartButton.h"

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (engine::SceneObject* object = o.get()) object->SetActive(shown);
}
}  // namespace

void StartButton::SetNormalUI() {
    Show(tapToStart, false);
    Show(moveToShoot, true);
}

void StartButton::SetTankUI() {
    Show(tapToStart, true);
    Show(moveToShoot, false);
}

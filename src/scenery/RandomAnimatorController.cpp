/*
 * Swaps in a random controller once at start; an empty list or an object without an animator keeps
 * the current controller.
 */
#include "scenery/RandomAnimatorController.h"

#include "platform/animation/Animator.h"
#include "scenery/RandomVariant.h"

void RandomAnimatorController::Start() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (const engine::SharedAnimatorController* controller = PickRandomVariant(runtimeAnimatorControllers);
        controller && animator)
        animator->SetRuntimeAnimatorController(*controller);
}

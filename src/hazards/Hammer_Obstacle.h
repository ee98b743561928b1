#pragma once
// A swinging hammer over the track. Its swing (an Animator on the same object, disabled in the template)
// starts after a random 0.01 to 1.25 s, so the hammers of one level swing out of phase. The swing's
// animation calls for the strike puff ("Strike" event), which rises 1 unit above smokePoint.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/animation/Animator.h"

class Hammer_Obstacle : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr float kMinStartDelay = 0.01f;  // seconds
    static constexpr float kMaxStartDelay = 1.25f;  // seconds
    static constexpr const char* kStrikeEvent = "Strike";

    engine::Ref<engine::SceneObject> smokePoint;  // scene-set: where the head sweeps over the road

    void Start() override;  // StartSwing()
    // Pooled smoke puff (id 2) 1 unit above smokePoint.
    void PlaySmokeHit();
    void OnAnimationEvent(const engine::AnimationEvent& event) override;

    float startDelay() const { return startDelay_; }  // seconds drawn at the start step

private:
    engine::Routine StartSwing();
    float startDelay_ = 0;
};

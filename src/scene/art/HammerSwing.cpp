/*
 * Poses a pivot from the Animator's looping phase: Start records the resting rotation, and
 * LateUpdate then turns the pivot away from it.
 */
#include "scene/art/HammerSwing.h"

#include <cmath>

#include "platform/Transform.h"
#include "platform/animation/Animator.h"

namespace scene::art {

using namespace engine;

float HammerSwing::AngleAt(float phase, float amplitudeDegrees) {
    // With an amplitude of 60, phase 0 gives 60, 0.25 gives 0 and 0.5 gives -60.
    return amplitudeDegrees * std::cos(2 * kPi * phase);
}

SharedAnimatorController HammerSwing::MakeController(float period, std::string strikeEvent) {
    auto c = std::make_shared<AnimatorController>("hammer");
    c->AddClip(kClip, period, true);
    c->AddEvent(kClip, period * 0.25f, strikeEvent);
    // The name is moved on its last use; moving it earlier would leave this event without one.
    c->AddEvent(kClip, period * 0.75f, std::move(strikeEvent));
    c->AddState(kClip);
    return c;
}

void HammerSwing::Start() {
    Transform& t = pivot ? *pivot : transform();
    rest_ = t.localRotation();
    bound_ = true;
}

void HammerSwing::LateUpdate() {
    if (!bound_) return;
    if (!animator_) animator_ = GetComponent<Animator>();
    // A disabled animator holds its time, so a stopped hammer stays where it stopped.
    float phase = 0;
    if (Animator* a = animator_.get()) phase = a->current().phase;
    angle_ = AngleAt(phase, amplitude);
    Transform& t = pivot ? *pivot : transform();
    // Turning from rest_, not from the current rotation, stops the angles piling up frame after
    // frame.
    t.SetLocalRotation(rest_ * AngleAxis(angle_, axis));
}

}  // namespace scene::art

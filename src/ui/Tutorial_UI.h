#pragma once
// The move tutorial: while shown, a hand travels from waypoint to waypoint (the children of pointsHolder,
// `waitTime` seconds each, round and round); after `startWait` seconds the overlay fades in over 0.6 s and
// then pulses between opacity 1 and 0.5, `flashTime` seconds each way. Its button dismisses it: the group
// stops taking touches at once and fades from 1 to 0 over 0.85 s, then the object hides. Nothing is
// stored: it plays each time its object is shown. Game time throughout.
#include "platform/Engine.h"

namespace engine {
class GroupFader;
}

class Tutorial_UI : public engine::Component {
public:
    static constexpr float kFadeInSeconds = 0.6f;
    static constexpr float kDismissSeconds = 0.85f;

    engine::Ref<engine::GroupFader> canvasGroup;   // scene-set: the overlay
    engine::Ref<engine::Transform> handImage;      // scene-set: the hand
    engine::Ref<engine::Transform> pointsHolder;   // scene-set: its children are the waypoints, in order
    float waitTime = 0.5f;   // seconds from one waypoint to the next
    float flashTime = 0.65f; // seconds of each half of the pulse
    float startWait = 1.5f;  // seconds before the overlay fades in

    void OnEnable() override;  // starts the hand and the overlay from the beginning
    void OnTutorialButtonPressed();

private:
    engine::Routine MoveHand();
    engine::Routine Opacity();
    engine::Routine Dismiss();
    void SetAlpha(float alpha);
    engine::RoutineHandle anim;
};

/*
 * Two routines start at each enable: MoveHand walks the hand through the waypoints, while Opacity
 * fades in and then pulses the overlay. Only the handle of Opacity is kept, in anim, because the
 * button must stop it before Dismiss takes over the same opacity. The hand is not stopped by the
 * button. Dismiss ends by deactivating the object.
 */
#include "ui/Tutorial_UI.h"

#include "platform/Time.h"
#include "platform/ui/GroupFader.h"

void Tutorial_UI::OnEnable() {
    // A dismissed overlay stopped taking touches; shown again, its button must work again.
    if (engine::GroupFader* group = canvasGroup.get()) group->blocksRaycasts = true;
    StartRoutine(MoveHand());
    anim = StartRoutine(Opacity());
}

void Tutorial_UI::SetAlpha(float alpha) {
    if (engine::GroupFader* group = canvasGroup.get()) group->SetAlpha(alpha);
}

engine::Routine Tutorial_UI::MoveHand() {
    while (enabled()) {
        engine::Transform* points = pointsHolder.get();
        const int count = points ? points->childCount() : 0;
        if (count == 0) {
            co_await engine::NextFrame{};  // no waypoints yet: wait, never spin
            continue;
        }
        for (int i = 0; i < count; ++i) {
            engine::Transform* hand = handImage.get();
            if (!hand) co_return;
            // A leg starts from where the hand is now, so the first one needs no waypoint behind
            // it.
            const engine::Vec3 from = hand->position();
            for (float t = 0; t < waitTime;) {
                t += engine::Time::deltaTime();
                engine::Transform* holder = pointsHolder.get();
                engine::Transform* hnd = handImage.get();
                // The references are fetched anew each frame, since the holder, the hand or a
                // child can go away during the wait; the break ends just this leg.
                if (!holder || !hnd || i >= holder->childCount()) break;
                hnd->SetPosition(engine::Lerp(from, holder->GetChild(i).position(), waitTime > 0 ? t / waitTime : 1));
                co_await engine::NextFrame{};
            }
        }
        // With waitTime at 0 or below the legs above never suspend, so without this wait the loop
        // would hang the frame.
        if (waitTime <= 0) co_await engine::NextFrame{};
    }
}

engine::Routine Tutorial_UI::Opacity() {
    co_await engine::WaitSeconds(startWait);
    for (float t = 0; t <= kFadeInSeconds;) {
        // The opacity is set before time is added, so the fade starts at exactly 0.
        SetAlpha(engine::Lerp(0, 1, t / kFadeInSeconds));
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    for (;;) {
        for (auto [from, to] : {std::pair{1.0f, 0.5f}, std::pair{0.5f, 1.0f}}) {
            // The <= lets the body run once even when flashTime is 0, so each half still suspends
            // for a frame and the endless loop cannot spin.
            for (float t = 0; t <= flashTime;) {
                SetAlpha(engine::Lerp(from, to, flashTime > 0 ? t / flashTime : 1));
                t += engine::Time::deltaTime();
                co_await engine::NextFrame{};
            }
        }
    }
}

void Tutorial_UI::OnTutorialButtonPressed() {
    if (anim) StopRoutine(anim);
    if (engine::GroupFader* group = canvasGroup.get()) group->blocksRaycasts = false;
    StartRoutine(Dismiss());
}

engine::Routine Tutorial_UI::Dismiss() {
    for (float t = 0; t < kDismissSeconds;) {
        t += engine::Time::deltaTime();
        SetAlpha(engine::Lerp(1, 0, t / kDismissSeconds));
        co_await engine::NextFrame{};
    }
    sceneObject().SetActive(false);
}

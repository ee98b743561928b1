/*
 * Runs one coin's pop and flight as a single routine, which hides the object at its end.
 */
#include "effects/CoinMoveEffect.h"

#include "audio/Vibration.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

void CoinMoveEffect::MoveTo(engine::Vec2 startPoint, engine::Vec2 target) {
    sceneObject().SetActive(true);
    StartRoutine(Move(startPoint, target));
}

engine::Routine CoinMoveEffect::Move(engine::Vec2 startPoint, engine::Vec2 target) {
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(startPoint);
    // Read after the anchored position is set, because the flight runs in world space while
    // startPoint is given in anchored space.
    const engine::Vec3 start = transform().position();
    float t = 0;
    while (t < kPopSeconds) {
        t += engine::Time::deltaTime();
        transform().SetLocalScale(engine::Vec3(engine::Clamp01(t / kPopSeconds)));
        co_await engine::NextFrame{};
    }
    const engine::Vec3 end{target.x, target.y, 0};
    for (t = 0; t < 1;) {
        t += engine::Time::deltaTime();
        // The cap makes the last step land exactly on the target when a frame carries t past 1.
        engine::Vec3 at = start + (end - start) * std::min(t, 1.0f);
        at.z = 0;
        transform().SetPosition(at);
        co_await engine::NextFrame{};
    }
    Vibration::Vibrate(30);
    sceneObject().SetActive(false);
}

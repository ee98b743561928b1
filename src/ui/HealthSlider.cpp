/*
 * Animates three bars from one shared start length, each at its own speed.
 */
#include "ui/HealthSlider.h"

#include "platform/Time.h"

void HealthSlider::ChangeHealthValue(float value, float delayTime) {
    if (!sceneObject().activeInHierarchy()) return;
    // Without a front layer the start equals the target, so the other layers jump there.
    const float from = mainHealthSlider ? mainHealthSlider->localScale().x : value;
    StartRoutine(Slide(from, value, delayTime));
}

engine::Routine HealthSlider::Slide(float from, float to, float delay) {
    co_await engine::WaitSeconds(delay);
    const struct {
        engine::Ref<engine::Transform>* layer;
        float seconds;
    } layers[] = {{&mainHealthSlider, kFrontSeconds}, {&secondSlider, kMiddleSeconds}, {&thirdSlider, kBackSeconds}};
    for (float t = 0; t < kBackSeconds;) {
        t += engine::Time::deltaTime();
        for (const auto& l : layers)
            if (engine::Transform* layer = l.layer->get())
                layer->SetLocalScale({engine::Lerp(from, to, t / l.seconds), 1, 1});
        co_await engine::NextFrame{};
    }
}

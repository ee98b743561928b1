/*
 * Adds a small turn each frame, scaled by frame time: speed 10 over 0.02 s turns 0.2 degrees.
 */
#include "ui/UIRotateConstant.h"

#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

void UIRotateConstant::Update() {
    if (engine::RectTransform* rect = rectTransform.get()) {
        engine::Transform& t = rect->transform();
        t.SetRotation(t.rotation() * engine::Euler(0, 0, speed * engine::Time::deltaTime()));
    }
}

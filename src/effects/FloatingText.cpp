/*
 * Shows a value and plays a rise and a delayed shrink, keeping handles to both tweens and the
 * routine.
 */
#include "effects/FloatingText.h"

#include "platform/rendering/WorldText.h"

void FloatingText::StartEffect(const std::string& value) {
    if (engine::WorldText* text = textValue.get()) text->SetText(value);
    // Left running, the earlier routine would wake from its wait and shrink the new text too
    // early.
    StopRoutine(effectrottine);
    rise.Kill();
    shrink.Kill();
    transform().SetLocalScale(engine::Vectors::kOne);
    effectrottine = StartRoutine(Effect());
}

engine::Routine FloatingText::Effect() {
    rise = engine::Tweens::MoveY(transform(), transform().position().y + kRise, kRiseSeconds);
    co_await engine::WaitSeconds(kShrinkAfter);
    shrink = engine::Tweens::Scale(transform(), 0.0f, kShrinkSeconds);
}

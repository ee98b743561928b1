/*
 * Runs the blinks and the final fade as one routine that repaints the sprite each frame, with
 * every phase timed by its own local clock.
 */
#include "effects/SpriteFlashDisappear.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/rendering/SpriteRenderer.h"

namespace {
constexpr float kHalfBlink = 0.4f;  // seconds from white to half-transparent, and back
constexpr float kVanish = 0.5f;
}  // namespace

void SpriteFlashDisappear::OnEnable() {
    // Enabled again part-way: start over from full white.
    StopRoutine(flashing_);
    flashing_ = StartRoutine(Flash());
}

engine::Routine SpriteFlashDisappear::Flash() {
    const engine::Color white = engine::Colors::kWhite;
    const engine::Color half{1, 1, 1, 0.5f};
    // The clamp absorbs the overshoot of a phase's last frame: at t 0.42 of 0.4 the fraction is
    // 1.05 and the end colour is painted exactly. Without a sprite the timing still runs on.
    auto paint = [this](const engine::Color& from, const engine::Color& to, float fraction) {
        if (engine::SpriteRenderer* sprite = spriteRenderer.get())
            sprite->color = from + (to - from) * std::clamp(fraction, 0.0f, 1.0f);
    };
    for (int c = 0; c < flashesCount; ++c) {
        for (float t = 0; t < kHalfBlink;) {
            t += engine::Time::deltaTime();
            paint(white, half, t / kHalfBlink);
            co_await engine::NextFrame{};
        }
        for (float t = 0; t < kHalfBlink;) {
            t += engine::Time::deltaTime();
            paint(half, white, t / kHalfBlink);
            co_await engine::NextFrame{};
        }
    }
    for (float t = 0; t < kVanish;) {
        t += engine::Time::deltaTime();
        // The factor 2 is 1 / kVanish, so 0.25 s gives half faded; change the two together.
        paint(white, engine::Colors::kClear, 2 * t);
        co_await engine::NextFrame{};
    }
}

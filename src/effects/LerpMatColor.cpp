/*
 * Drives a material's colour from a routine that restarts on each enabling.
 */
#include "effects/LerpMatColor.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/rendering/MeshRenderer.h"

namespace {
constexpr float kFadeIn = 0.4f;
}

void LerpMatColor::OnEnable() {
    StopRoutine(fading_);
    fading_ = StartRoutine(FadeIn());
}

engine::Routine LerpMatColor::FadeIn() {
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) co_return;
    for (float t = 0; t < kFadeIn;) {
        // Time is added before painting, so the first frame already shows some colour and the last
        // pass, clamped to 1, paints full white.
        t += engine::Time::deltaTime();
        renderer->material().color = engine::Colors::kWhite * std::min(t / kFadeIn, 1.0f);
        co_await engine::NextFrame{};
    }
    renderer->material().color = engine::Colors::kWhite;
}

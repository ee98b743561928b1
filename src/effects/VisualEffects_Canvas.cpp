/*
 * Registers one instance for the scene and passes play and stop calls on to its effects, skipping
 * those that are gone.
 */
#include "effects/VisualEffects_Canvas.h"

#include "platform/Log.h"
#include "platform/rendering/ParticleSystem.h"

void VisualEffects_Canvas::Awake() {
    if (instance && instance.get() != this) {
        engine::Log::Info("Effects Error");
        engine::Destroy(sceneObject());
        return;
    }
    instance = this;
}

void VisualEffects_Canvas::PlayBottomConffetti() {
    for (const engine::Ref<engine::ParticleSystem>& confetti : bottomConfetti)
        if (engine::ParticleSystem* effect = confetti.get()) effect->Play();
}

void VisualEffects_Canvas::PlayShowerParticles() {
    if (engine::ParticleSystem* effect = showerConfetti.get()) effect->Play();
}

void VisualEffects_Canvas::PlayTapTapPArticles() {
    engine::ParticleSystem* effect = tapTapParticles.get();
    if (!effect) return;
    // Lets the scene keep this object switched off until the first call.
    effect->sceneObject().SetActive(true);
    effect->Play();
}

// The object stays active after the stop; only the effect is halted, and PlayTapTapPArticles can
// start it again.
void VisualEffects_Canvas::StopTapTapParticles() {
    if (engine::ParticleSystem* effect = tapTapParticles.get()) effect->Stop();
}

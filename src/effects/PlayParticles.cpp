/*
 * Resolves each reference at the moment of playing, then starts the effect.
 */
#include "effects/PlayParticles.h"

#include "platform/rendering/ParticleSystem.h"

void PlayParticles::Play() {
    for (const engine::Ref<engine::ParticleSystem>& effect : particles)
        if (engine::ParticleSystem* p = effect.get()) p->Play();
}

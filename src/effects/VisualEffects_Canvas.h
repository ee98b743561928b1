#pragma once
// The screen's particle effects: the confetti that bursts from the bottom of the screen (the end line and
// the multiplier run), the confetti shower of the win screen and the tap particles of the leaders' duel.
// One per scene; the effects are the scene's.
#include <vector>

#include "platform/Engine.h"

namespace engine {
class ParticleSystem;
}

class VisualEffects_Canvas : public engine::Component {
public:
    static inline engine::Ref<VisualEffects_Canvas> instance;

    std::vector<engine::Ref<engine::ParticleSystem>> bottomConfetti;  // scene-set
    engine::Ref<engine::ParticleSystem> showerConfetti;               // scene-set
    engine::Ref<engine::ParticleSystem> tapTapParticles;              // scene-set

    // Registers; while another one is registered it logs "Effects Error" and removes its own scene object.
    void Awake() override;

    void PlayBottomConffetti();   // plays every bottomConfetti effect, in order (effects already gone skipped)
    void PlayShowerParticles();   // plays showerConfetti
    void PlayTapTapPArticles();   // activates tapTapParticles' object, then plays it
    void StopTapTapParticles();   // stops tapTapParticles
};

#pragma once
// Plays a set of particle effects together, for scene controls and animations.
#include <vector>

#include "platform/Engine.h"

namespace engine {
class ParticleSystem;
}

class PlayParticles : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;  // scene-set

    void Play();  // every effect of `particles` in order; effects already gone are skipped
};

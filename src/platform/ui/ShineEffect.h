#pragma once
// A bright band that sweeps across the element it sits on (a buy button that can be afforded), clipped to
// the element's rectangle. `play` switches it on and off.
#include "platform/ui/Graphic.h"

namespace engine {

class ShineEffect : public Graphic {
public:
    bool play = true;
    float sweepSeconds = 0.6f;   // one pass across
    float pauseSeconds = 1.4f;   // between passes
    float width = 0.25f;         // of the element's width
    float angle = 20;            // tilt of the band, degrees

    ShineEffect() {
        raycastTarget = false;
        color = {1, 1, 1, 0.45f};
    }
    void Update() override;
    void Emit(std::vector<UiQuad>& out, float alpha) override;
    float phase() const { return phase_; }  // 0..1 across while sweeping

private:
    float clock_ = 0;
    float phase_ = -1;
};

}  // namespace engine

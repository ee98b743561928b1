#pragma once
// One coin of a burst: it spins about its z axis for ever and, one second after its start step, jumps to
// the burst's end point while it shrinks to nothing. Every value comes from the registered burst
// (CoinsCollectSpawner::instance) at its start step.
#include "platform/Engine.h"
#include "platform/Math.h"

class Spawner : public engine::Component {
public:
    float speed = 15;  // spin, degrees per second (negative: the other way)
    float JumpPower = 0.1f;
    int numberOfJumps = 1;
    engine::Vec3 PointEnd{0, 0, 0};  // world position of the flight's end
    float Time2 = 1;                 // seconds of the flight
    engine::Vec3 euler{0, 0, 0};     // the spin angles

    void Start() override;

private:
    engine::Routine Spin();
    void Fly();
};

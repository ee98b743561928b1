#pragma once
// A gang member on foot who walks after the gang. The level removes every follower when the level is
// lost.
#include "platform/Component.h"

class Follower : public engine::Component {
public:
    bool stop = false;  // no longer follows

    void Stop() { stop = true; }  // stands still for good
};

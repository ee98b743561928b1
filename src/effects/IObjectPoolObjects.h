#pragma once
// A pooled object that puts itself back in shape when the pool hands it out again (the resettable spawns).
#include "platform/Math.h"

class IObjectPoolObjects {
public:
    virtual ~IObjectPoolObjects() = default;
    virtual void ResetBeforeRespawn() = 0;
    virtual void ResetBeforeRespawn(engine::Vec3 pos) = 0;  // pos: a target the object heads for
};

#pragma once
// The number a gate shows. Its meaning comes from the gate's tag and is applied by the gang's bikes: on a
// "GangGate" it is the bikes given (positive) or taken (zero or negative); on a "multiplier" it is the
// coins added (positive) or taken (zero or negative).
#include "platform/Component.h"

class Gate : public engine::Component {
public:
    float value = 2;  // scene-set
};

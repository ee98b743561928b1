#pragma once
// A world text that rises 2.5 units over 1.5 s and shrinks away in its last 0.75 s (from 0.9 s on). A new
// value restarts the effect from where the text is, at full size; only one effect runs.
#include <string>

#include "platform/Engine.h"
#include "platform/Tween.h"

namespace engine {
class WorldText;
}

class FloatingText : public engine::Component {
public:
    static constexpr float kRise = 2.5f;
    static constexpr float kRiseSeconds = 1.5f;
    static constexpr float kShrinkAfter = 0.9f;
    static constexpr float kShrinkSeconds = 0.75f;

    engine::Ref<engine::WorldText> textValue;  // scene-set

    void StartEffect(const std::string& value);
    void StartEffect(const std::string& /*value*/, bool /*doColor*/) {}  // does nothing; nobody calls it

private:
    engine::Routine Effect();
    engine::RoutineHandle effectrottine;
    engine::Tween rise, shrink;
};

#pragma once
// What the gang rides through or picks up: gates showing their value, floating cash, and the spots where
// waiting bikes stand. Gates face -z, towards the oncoming gang, and stand on the ground at their root.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/rendering/WorldText.h"

namespace scene::art {

enum class GateKind : uint8_t {
    Bikes,  // adds or removes bikes: a bike sign over the value
    Coins,  // adds or takes cash: a coin sign over the value
};

// A gate: two posts and a beam round a see-through panel, the value in big letters on the panel.
struct GateLook {
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::WorldText> valueText;
    engine::Ref<engine::SpriteRenderer> panel;            // the see-through sheet, tinted good or bad
    std::vector<engine::Ref<engine::MeshRenderer>> trim;  // posts and beam, tinted with the panel
    engine::Ref<engine::SpriteRenderer> icon;
};
GateLook BuildGate(engine::SceneObject& root, GateKind kind, float width = 9, float height = 4.2f);
// Shows `text` ("+5", "x2", "-3") and tints the gate blue when it helps, red when it hurts.
void SetGateValue(const GateLook& gate, const std::string& text, bool good);
// The text for a gate value: "+3" / "-2" (truncated towards zero), "x2" when `multiply` is set.
std::string GateValueText(float value, bool multiply = false);

// A stack of banknotes and coins, floating and spinning (the level builder places it 1.75 above ground).
struct CashLook {
    engine::Ref<engine::Transform> spinner;  // spins and bobs
};
CashLook BuildCash(engine::SceneObject& root);

// Where the bikes of one waiting group stand, relative to the group's root: one, two side by side, or
// three in a wedge pointing down the track. Counts outside 1..3 are clamped.
std::vector<engine::Vec3> BikeSpawnOffsets(int count);
// Children "Spot 0".. at those offsets, each with a faint pad on the ground; returns their transforms.
std::vector<engine::Ref<engine::Transform>> BuildBikeSpawnPoint(engine::SceneObject& root, int count);

}  // namespace scene::art

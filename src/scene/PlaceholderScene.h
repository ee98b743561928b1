#pragma once
// A small stand-in for the game scene until the game's own scene exists: a ring of bobbing, spinning
// markers, enough to exercise the frame loop, routines and tweens end to end.
namespace scene {

void BuildPlaceholderScene();

}  // namespace scene

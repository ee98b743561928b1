#pragma once
// Scene 0 until the game's own scene exists: what the engine can do, in one view — lit low-poly shapes
// with soft shadows in fog under a gradient sky, particles, a trail, two cameras that blend into each
// other, and a UI panel with labels, buttons, a slider and the joystick.
namespace scene {

void BuildShowcaseScene();

}  // namespace scene

#pragma once
// The game scene (build index 0): the run track, the gang, the level's templates and the HUD, with the
// designer values of every component. Each subsystem's objects are built in its own file in scene/game.
namespace scene {

void BuildGameScene();

}  // namespace scene

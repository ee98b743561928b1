#pragma once
// The game scene (build index 0): the run track, the gang, the level's templates and the HUD, with the
// designer values of every component. Each subsystem's objects are built in its own file in scene/game.
#include "platform/Engine.h"

namespace scene {

// The scene's building as ordered steps, each a few subsystems' objects: a program may run a few per
// frame while it starts up (Engine::BeginSceneLoad); a load at once runs them back to back.
engine::Engine::SceneSteps GameSceneSteps();

}  // namespace scene

#pragma once
// The game scene (build index 0): the run track, the gang, the level's templates and the HUD, with the
// designer values of every component. Each subsystem's objects are built in its own file in scene/game.
#include "platform/Engine.h"

namespace scene {

// The scene's building as ordered steps, each a few subsystems' objects: a program may run a few per
// frame while it starts up (Engine::BeginSceneLoad); a load at once runs them back to back.
engine::Engine::SceneSteps GameSceneSteps();

// For a scene built while its sounds came later (art::SoundsLater), once they are all made: the audio
// manager, its voices and the gang's engine voice take them, and the music starts as the load would have
// started it.
void HandOutLaterSounds();

}  // namespace scene
